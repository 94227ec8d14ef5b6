target_sources(zolt_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Archivable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandlerRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Looper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Messenger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitSignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Roster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleLaunch.cpp
)
