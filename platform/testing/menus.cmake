target_sources(zolt_testing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertAnswers.cpp
)
