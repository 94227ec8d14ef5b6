include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
zolt_add_fuzzer(fuzz_sample_road SOURCES ${CMAKE_CURRENT_LIST_DIR}/SampleRoadFuzz.cpp)
