zolt_add_bench(bench_interface SOURCES ${CMAKE_CURRENT_LIST_DIR}/InterfaceRedraw.cpp)
