zolt_add_test(test_song_decoder SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZoltDecoderTest.cpp
  LIBS PkgConfig::SNDFILE)
