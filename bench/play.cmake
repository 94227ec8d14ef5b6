zolt_add_bench(bench_play_onsets SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayOnsets.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/tools/DeviceClockOnsets.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/tools/StereoCapture.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/tools/TimingRecord.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/tools/ToneFile.cpp
  ${CMAKE_SOURCE_DIR}/tests/unit/tools/ToolProcess.cpp)
target_link_libraries(bench_play_onsets PRIVATE PkgConfig::SNDFILE)
add_dependencies(bench_play_onsets zolt-play)
target_compile_definitions(bench_play_onsets PRIVATE ZOLT_PLAY_PATH="$<TARGET_FILE:zolt-play>")
