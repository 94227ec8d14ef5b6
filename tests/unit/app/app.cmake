zolt_add_test(test_message SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MessageFieldsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageTest.cpp)
zolt_add_test(test_looper SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LooperTest.cpp
  THREADED)
zolt_add_test(test_application SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
  THREADED)

# The single-launch test runs a small application twice as separate processes.
zolt_add_test(test_single_launch SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SingleLaunchTest.cpp
  THREADED)
if(TARGET test_single_launch)
  add_executable(zolt_launch_helper ${CMAKE_CURRENT_LIST_DIR}/LaunchHelper.cpp)
  target_link_libraries(zolt_launch_helper PRIVATE zolt_platform)
  add_dependencies(test_single_launch zolt_launch_helper)
  target_compile_definitions(test_single_launch PRIVATE ZOLT_LAUNCH_HELPER="$<TARGET_FILE:zolt_launch_helper>")
endif()
