zolt_add_fuzzer(fuzz_resources SOURCES ${CMAKE_CURRENT_LIST_DIR}/ResourcesFuzz.cpp)

# Rewrites the committed seed corpus: resources_seeds tests/fuzz/corpus/resources
add_executable(resources_seeds ${CMAKE_CURRENT_LIST_DIR}/resources_seeds.cpp)
target_link_libraries(resources_seeds PRIVATE zolt_platform)
