include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
zolt_add_test(test_pot SOURCES ${CMAKE_CURRENT_LIST_DIR}/PotTest.cpp THREADED)
zolt_add_test(test_spacer_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpacerViewTest.cpp THREADED)
zolt_add_test(test_vstring_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/VStringViewTest.cpp THREADED)
