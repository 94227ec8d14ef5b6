target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltSong.cpp
)
