zolt_add_bench(bench_media SOURCES ${CMAKE_CURRENT_LIST_DIR}/MediaDecode.cpp)
target_link_libraries(bench_media PRIVATE PkgConfig::SNDFILE)
