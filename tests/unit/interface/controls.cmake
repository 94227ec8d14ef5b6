include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
zolt_add_test(test_control SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlTest.cpp THREADED)
zolt_add_test(test_button SOURCES ${CMAKE_CURRENT_LIST_DIR}/ButtonTest.cpp THREADED)
