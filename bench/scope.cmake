include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
zolt_add_bench(bench_scope SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScopeCpu.cpp ${CMAKE_CURRENT_LIST_DIR}/ThreadCpu.cpp)
