target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DropView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackAreaScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltTrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltTrackMessages.cpp
)
