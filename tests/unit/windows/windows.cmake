include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
zolt_add_test(test_control_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlWindowTest.cpp THREADED)
zolt_add_test(test_control_window_threads SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ControlWindowThreadTest.cpp
  THREADED)
zolt_add_test(test_tile_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/TileViewTest.cpp THREADED)
zolt_add_test(test_scopio_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScopioWindowTest.cpp THREADED)
