target_sources(zolt_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/List.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Locker.cpp
)
target_link_libraries(zolt_support PUBLIC Threads::Threads)
