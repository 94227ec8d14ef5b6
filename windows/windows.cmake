target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScopioWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileView.cpp
)
