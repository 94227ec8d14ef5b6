target_sources(zolt_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceDefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageDelivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/View.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInternals.cpp
)
