# The whole program on the headless backend: the main window's layout, status line, alerts
# and sample menu, the application object, and the end of the program.
include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/menus.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)

# Reads the pictures, the background and the icon from its own resources, as zolt does.
zolt_add_test(test_shell_window SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MessageVocabularyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellSampleMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShellStatusTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltAppTest.cpp)
if(TARGET test_shell_window)
  zolt_embed_resources(test_shell_window)
endif()
zolt_add_test(test_shell_shutdown SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellShutdownTest.cpp THREADED)
