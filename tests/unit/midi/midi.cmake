include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
zolt_add_test(test_midi SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DropVoicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LimiterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixerOutputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnsetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SilentMixTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoiceMixTest.cpp)
zolt_add_test(test_midi_threads SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioSinkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandQueueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeldProducerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HookStartsSoundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutputRingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SynthThreadsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineThreadsTest.cpp
  THREADED)
zolt_add_test(test_midi_static SOURCES ${CMAKE_CURRENT_LIST_DIR}/StaticSynthTest.cpp)
