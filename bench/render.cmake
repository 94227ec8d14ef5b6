zolt_add_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderFill.cpp)
