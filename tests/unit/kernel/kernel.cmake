include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
zolt_add_test(test_kernel SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EarlyJoinTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuspendKillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualClockTest.cpp
  THREADED)
