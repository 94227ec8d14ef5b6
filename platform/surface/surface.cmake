# The seam between the windows and the window system: the display and its surfaces,
# the framebuffer a window draws into, and the channel its input comes back through.
target_sources(zolt_surface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Framebuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputChannel.cpp
)
