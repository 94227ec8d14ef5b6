# The main window's commands and the track and pattern operations, driven as a user drives
# the whole program on the headless backend, with sound files the tests write.
include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/menus.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)

zolt_add_test(test_commands SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandsMendsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsPatternsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsPlayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsTracksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandsWindowsTest.cpp
  THREADED LIBS PkgConfig::SNDFILE)
if(TARGET test_commands AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_commands)
endif()
zolt_add_test(test_commands_threads SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandsThreadsTest.cpp
  THREADED LIBS PkgConfig::SNDFILE)

# The real program under Xvfb, its audio captured by SDL's disk driver.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_commands
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/commands.sh $<TARGET_FILE:zolt>
      $<TARGET_FILE:zolt_xdnd_drop> $<TARGET_FILE:zolt_wm_close>)
  set_tests_properties(e2e_commands PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
