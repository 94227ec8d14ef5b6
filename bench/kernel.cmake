zolt_add_bench(bench_kernel SOURCES ${CMAKE_CURRENT_LIST_DIR}/KernelTiming.cpp)
