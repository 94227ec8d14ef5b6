zolt_add_test(test_support SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockerTest.cpp
  THREADED)
