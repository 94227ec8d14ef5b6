zolt_add_fuzzer(fuzz_message SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageFuzz.cpp)

# Rewrites the committed seed corpus: message_seeds tests/fuzz/corpus/message
add_executable(message_seeds ${CMAKE_CURRENT_LIST_DIR}/message_seeds.cpp)
target_link_libraries(message_seeds PRIVATE zolt_platform)
