zolt_add_test(test_media SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MediaFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaTrackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestSounds.cpp
  LIBS PkgConfig::SNDFILE)
