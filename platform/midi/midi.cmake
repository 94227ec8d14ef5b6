target_sources(zolt_midi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MidiSynth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutputRing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleStartObserver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Samples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Voice.cpp
)
