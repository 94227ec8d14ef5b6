# The real zolt under an Xvfb of its own. It starts zolt as a user does, one instance per
# executable, so no other test that starts this zolt may run beside it.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_zolt_shell
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/zolt_shell.sh $<TARGET_FILE:zolt>
      $<TARGET_FILE:zolt_wm_close> $<TARGET_FILE:zolt-kit-gallery>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(e2e_zolt_shell PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120
    RESOURCE_LOCK zolt_single_launch)
endif()
