zolt_add_bench(bench_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramPlayer.cpp)
