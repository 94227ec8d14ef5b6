# A pop-up menu taking the keyboard under a window manager (openbox), with the
# SDL display under an Xvfb.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_menu_focus_wm
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/menu_focus_wm.sh $<TARGET_FILE:zolt-kit-gallery>)
  set_tests_properties(e2e_menu_focus_wm PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
