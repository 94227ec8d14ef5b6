target_sources(zolt_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MediaFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaFormats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaTrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemorySource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundStream.cpp
)
target_link_libraries(zolt_media PRIVATE PkgConfig::SNDFILE)
