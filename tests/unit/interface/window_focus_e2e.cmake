# The keyboard coming back to a window after its menus and alerts close, with
# the SDL display under an Xvfb without a window manager.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_window_focus
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/window_focus.sh $<TARGET_FILE:zolt-kit-gallery>)
  set_tests_properties(e2e_window_focus PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
