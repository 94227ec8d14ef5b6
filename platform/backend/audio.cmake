target_sources(zolt_backend PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlAudioSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/NullAudioSink.cpp
)
