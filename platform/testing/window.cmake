# Also included from the window tests' fragment; the guard keeps it to one inclusion.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/render.cmake)
target_sources(zolt_testing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventInjector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessApp.cpp
)
