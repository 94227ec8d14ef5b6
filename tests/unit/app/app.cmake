zolt_add_test(test_message SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MessageFieldsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageTest.cpp)
zolt_add_test(test_looper SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LooperTest.cpp
  THREADED)
