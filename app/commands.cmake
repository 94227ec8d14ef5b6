# The main window's commands and the track and pattern operations they call.
target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StatusText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltPatterns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltTracks.cpp
)
