find_package(X11 REQUIRED)
target_sources(zolt_backend PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OpenDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless/HeadlessDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/X11ErrorHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/X11WindowHints.cpp
)
# The window manager hints that SDL does not set go to SDL's own X connection, whose errors
# the back end handles itself.
target_link_libraries(zolt_backend PRIVATE PkgConfig::SDL2 X11::X11)
