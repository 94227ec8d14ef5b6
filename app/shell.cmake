# The application shell: the application object, the main window's layout, end, status
# line and sample menu, and the track area.
target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TrackView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zolt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltSampleMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltStatus.cpp
)
