# End-to-end test of the SDL display's X error handlers, under Xvfb servers of its own.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS AND TARGET zolt-kit-gallery)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  add_executable(zolt_x_error_probe ${PROJECT_SOURCE_DIR}/tests/e2e/XErrorProbe.cpp)
  target_link_libraries(zolt_x_error_probe PRIVATE zolt_platform PkgConfig::X11)
  add_test(NAME e2e_lost_display
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/lost_display.sh $<TARGET_FILE:zolt_x_error_probe>
      $<TARGET_FILE:zolt-kit-gallery>)
  set_tests_properties(e2e_lost_display PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
