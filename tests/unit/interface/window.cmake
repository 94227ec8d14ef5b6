include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
zolt_add_test(test_view_tree SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ViewTreeTest.cpp
)
zolt_add_test(test_window_background SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowBackgroundTest.cpp
)
zolt_add_test(test_window_draw SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowDrawTest.cpp
  THREADED)
zolt_add_test(test_window_input SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowInputTest.cpp
  THREADED)
zolt_add_test(test_relaunch_activation SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RelaunchActivationTest.cpp
  THREADED)
zolt_add_test(test_window_drop SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DropTest.cpp
  THREADED)
zolt_add_test(test_headless_app SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessAppTest.cpp
  THREADED)
zolt_add_test(test_sdl_display SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SdlDisplayTest.cpp
  LIBS PkgConfig::SDL2)
zolt_add_test(test_window_modifier_click SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowModifierClickTest.cpp
  THREADED)
zolt_add_test(test_window_reach SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowReachTest.cpp
  THREADED)
zolt_add_test(test_window_lock SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowLockTest.cpp)
