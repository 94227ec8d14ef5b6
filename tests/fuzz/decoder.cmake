zolt_add_fuzzer(fuzz_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/DecoderFuzz.cpp)

# Rewrites the committed seed corpus: decoder_seeds tests/fuzz/corpus/decoder
add_executable(decoder_seeds ${CMAKE_CURRENT_LIST_DIR}/decoder_seeds.cpp)
target_link_libraries(decoder_seeds PRIVATE PkgConfig::SNDFILE)
