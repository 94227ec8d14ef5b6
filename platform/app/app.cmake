target_sources(zolt_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/Archivable.cpp
)
