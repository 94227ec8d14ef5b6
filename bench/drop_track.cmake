zolt_add_bench(bench_drop_track SOURCES ${CMAKE_CURRENT_LIST_DIR}/DropTrack.cpp)
target_link_libraries(bench_drop_track PRIVATE PkgConfig::SNDFILE)
