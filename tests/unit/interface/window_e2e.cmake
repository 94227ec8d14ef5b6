# End-to-end tools and the smoke test of the SDL display under Xvfb.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  set(e2e ${PROJECT_SOURCE_DIR}/tests/e2e)
  add_executable(zolt_xdnd_drop ${e2e}/xdnd_drop.cpp)
  target_link_libraries(zolt_xdnd_drop PRIVATE PkgConfig::X11)
  add_executable(zolt_wm_close ${e2e}/wm_close.cpp)
  target_link_libraries(zolt_wm_close PRIVATE PkgConfig::X11)
  add_executable(zolt_e2e_smoke ${e2e}/SmokeApp.cpp)
  target_link_libraries(zolt_e2e_smoke PRIVATE zolt_platform)
  add_test(NAME e2e_window_smoke
    COMMAND bash ${e2e}/window_smoke.sh $<TARGET_FILE:zolt_e2e_smoke> $<TARGET_FILE:zolt_xdnd_drop>
      $<TARGET_FILE:zolt_wm_close>)
  set_tests_properties(e2e_window_smoke PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
  add_test(NAME e2e_floating_window
    COMMAND bash ${e2e}/floating_window.sh $<TARGET_FILE:zolt_e2e_smoke> $<TARGET_FILE:zolt_wm_close>)
  set_tests_properties(e2e_floating_window PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
  add_executable(zolt_e2e_stacking ${e2e}/StackingApp.cpp)
  target_link_libraries(zolt_e2e_stacking PRIVATE zolt_platform)
  foreach(wm none openbox)
    set(wm_flag $<$<STREQUAL:${wm},openbox>:--openbox>)
    add_test(NAME e2e_window_stacking_${wm}
      COMMAND bash ${e2e}/window_stacking.sh $<TARGET_FILE:zolt_e2e_stacking> $<TARGET_FILE:zolt_wm_close> ${wm_flag})
    set_tests_properties(e2e_window_stacking_${wm} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
  endforeach()
  add_test(NAME e2e_wayland_smoke COMMAND bash ${e2e}/wayland_smoke.sh $<TARGET_FILE:zolt_e2e_smoke>)
  set_tests_properties(e2e_wayland_smoke PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
