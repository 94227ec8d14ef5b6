target_sources(zolt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntryRef.cpp
)
