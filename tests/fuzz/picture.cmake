zolt_add_fuzzer(fuzz_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureFuzz.cpp)

# Rewrites the committed seed corpus: picture_seeds tests/fuzz/corpus/picture
add_executable(picture_seeds ${CMAKE_CURRENT_LIST_DIR}/picture_seeds.cpp)
target_link_libraries(picture_seeds PRIVATE zolt_platform)
