# AppUtils, with the icon colour map it reads the application icon through.
target_sources(zolt_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../resources/IconColorMap.cpp)
