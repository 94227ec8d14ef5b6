# End-to-end test of the interface kit through zolt-kit-gallery under an Xvfb of its own.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_kit_gallery
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/gallery.sh $<TARGET_FILE:zolt-kit-gallery>
      $<TARGET_FILE:zolt_xdnd_drop> $<TARGET_FILE:zolt_wm_close>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(e2e_kit_gallery PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
