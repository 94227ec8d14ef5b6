include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)

zolt_add_test(test_song_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZoltSongTest.cpp LIBS PkgConfig::SNDFILE)
zolt_add_test(test_song_decoder SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZoltDecoderTest.cpp
  LIBS PkgConfig::SNDFILE)
zolt_add_test(test_song_player SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZoltPlayerTest.cpp THREADED)
zolt_add_test(test_song_player_threads SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZoltPlayerThreadTest.cpp
  THREADED)
