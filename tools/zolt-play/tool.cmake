# zolt-play: decodes a sound file as the program does and plays it through the synthesizer.
add_executable(zolt-play
  ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportingSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimingLog.cpp
)
target_link_libraries(zolt-play PRIVATE zolt_program)
