# The tools under tools/ run as child processes of their tests, so a test builds after its tool.
if(TARGET zolt-play)
  zolt_add_test(test_zolt_play SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ZoltPlayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceClockOnsets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StereoCapture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimingRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToneFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolProcess.cpp
    LIBS PkgConfig::SNDFILE)
  if(TARGET test_zolt_play)
    add_dependencies(test_zolt_play zolt-play)
    target_compile_definitions(test_zolt_play PRIVATE ZOLT_PLAY_PATH="$<TARGET_FILE:zolt-play>")
  endif()
endif()
