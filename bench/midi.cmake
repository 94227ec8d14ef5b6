zolt_add_bench(bench_midi_mixer SOURCES ${CMAKE_CURRENT_LIST_DIR}/MidiMixer.cpp)
zolt_add_bench(bench_midi_onsets SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MidiOnsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaselineTimeline.cpp)
