# Included from the renderer tests' fragment; the guard keeps it to one inclusion.
include_guard(GLOBAL)
target_sources(zolt_testing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Png.cpp)
