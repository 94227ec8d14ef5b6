include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
zolt_add_test(test_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuTest.cpp)
zolt_add_test(test_menu_bar SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuBarTest.cpp THREADED)
zolt_add_test(test_menu_popup SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuPopUpTest.cpp THREADED)
