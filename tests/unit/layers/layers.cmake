# The layering check over small trees with planted faults.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME check_layers
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.sh ${PROJECT_SOURCE_DIR}/scripts/check-layers)
  set_tests_properties(check_layers PROPERTIES LABELS unit TIMEOUT 60)
endif()
