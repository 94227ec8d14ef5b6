include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
# Builds the main window, which reads its pictures from its own resources, as zolt does.
zolt_add_bench(bench_program_idle SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramIdle.cpp ${CMAKE_CURRENT_LIST_DIR}/ThreadCpu.cpp)
zolt_embed_resources(bench_program_idle)
