# The program: every class of app/, rows/, controls/, windows/ and util/ in one
# library, and the executable, which is app/Main.cpp alone.
add_library(zolt_program STATIC)
target_include_directories(zolt_program PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zolt_program PUBLIC zolt_platform)
foreach(folder app rows controls windows util)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/sources.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${folder}/sources.cmake)
  endif()
endforeach()

if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_executable(zolt app/Main.cpp)
  target_link_libraries(zolt PRIVATE zolt_program)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/resources/resources.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/resources/resources.cmake)
  endif()
endif()
