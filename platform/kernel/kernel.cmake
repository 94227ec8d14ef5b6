target_sources(zolt_kernel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KernelThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadTable.cpp
)
