# Included from the midi tests' and benchmarks' fragments; the guard keeps it to one inclusion.
include_guard(GLOBAL)
target_sources(zolt_testing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ManualAudioSink.cpp)
