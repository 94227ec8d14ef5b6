# Random user actions on the whole program while it plays, with the song's invariants checked
# after each; scripts/stress runs longer ones.
include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/menus.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)

zolt_add_test(test_stress SOURCES ${CMAKE_CURRENT_LIST_DIR}/StressTest.cpp THREADED LIBS PkgConfig::SNDFILE)
if(TARGET test_stress AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_stress)
endif()
