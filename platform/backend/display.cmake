target_sources(zolt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/HeadlessDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlDisplay.cpp
)
