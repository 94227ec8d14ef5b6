# The track rows on the headless main window. The tests carry the program's resource
# section where the build makes one, so that the rows load their pictures as in zolt;
# test_rows_plain never does, and shows the rows' plain stand-ins.
include(${PROJECT_SOURCE_DIR}/platform/testing/window.cmake)

zolt_add_test(test_rows_layout SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZoltTrackLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoltTrackScrollTest.cpp)
if(TARGET test_rows_layout AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_rows_layout)
endif()

zolt_add_test(test_rows_name_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/DropViewTest.cpp LIBS PkgConfig::SNDFILE)
if(TARGET test_rows_name_box AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_rows_name_box)
endif()

zolt_add_test(test_rows_behaviour SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZoltTrackBehaviourTest.cpp)
if(TARGET test_rows_behaviour AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_rows_behaviour)
endif()

include(${PROJECT_SOURCE_DIR}/platform/testing/kernel.cmake)
include(${PROJECT_SOURCE_DIR}/platform/testing/midi.cmake)
zolt_add_test(test_rows_playing SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZoltTrackPlayingTest.cpp THREADED)
if(TARGET test_rows_playing AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_rows_playing)
endif()

zolt_add_test(test_rows_plain SOURCES ${CMAKE_CURRENT_LIST_DIR}/RowPicturesTest.cpp)

# The rows of the real program under Xvfb.
if(NOT ZOLT_FUZZ AND NOT ZOLT_ONLY_THREADED_TESTS)
  add_test(NAME e2e_rows
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rows_e2e.sh $<TARGET_FILE:zolt>
      $<TARGET_FILE:zolt_xdnd_drop> $<TARGET_FILE:zolt_wm_close>)
  set_tests_properties(e2e_rows PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
