target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpacerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VStringView.cpp
)
