# End-to-end test of SIGINT and SIGTERM ending the gallery (under an Xvfb of its own) and zolt-play.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS AND TARGET zolt-play)
  add_test(NAME e2e_quit_signals
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/quit_signals.sh $<TARGET_FILE:zolt-kit-gallery>
      $<TARGET_FILE:zolt-play>)
  set_tests_properties(e2e_quit_signals PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
