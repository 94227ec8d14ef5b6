target_sources(zolt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlAudioSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/NullAudioSink.cpp
)
