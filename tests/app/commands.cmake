# The main window's commands and the track and pattern operations, driven as a user drives
# the whole program on the headless backend, with sound files the tests write.
include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/menus.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)

zolt_add_test(test_commands SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandsMendsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsPatternsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsPlayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsTracksTest.cpp
  THREADED LIBS PkgConfig::SNDFILE)
if(TARGET test_commands)
  zolt_embed_resources(test_commands)
endif()
