# The resource compiler: a host program built with the kits and the artwork.
add_executable(rescomp ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_link_libraries(rescomp PRIVATE zolt_artwork zolt_testing)
