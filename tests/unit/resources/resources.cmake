# The artwork, the resources of the executables and AppUtils. The test program
# and the probe carry the same resource section as zolt.
if(TARGET zolt_artwork)
  zolt_add_test(test_resources SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AppUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtworkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExecutableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconColorMapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescompTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceTestSupport.cpp
    LIBS zolt_artwork)
endif()
if(TARGET test_resources)
  add_executable(resources_probe ${CMAKE_CURRENT_LIST_DIR}/ResourceProbe.cpp)
  target_link_libraries(resources_probe PRIVATE zolt_program)
  zolt_embed_resources(resources_probe)
  zolt_embed_resources(test_resources)
  add_dependencies(test_resources resources_probe rescomp zolt)
  target_compile_definitions(test_resources PRIVATE
    ZOLT_PROBE_PATH="$<TARGET_FILE:resources_probe>" ZOLT_PROGRAM_PATH="$<TARGET_FILE:zolt>"
    ZOLT_RESCOMP_PATH="$<TARGET_FILE:rescomp>")
endif()
# The resources read once and kept, asked for by threads at once.
zolt_add_test(test_app_utils_threads SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppUtilsThreadsTest.cpp THREADED)
# The build for the thread checker makes no resources: there the threads race to find none.
if(TARGET test_app_utils_threads AND COMMAND zolt_embed_resources)
  zolt_embed_resources(test_app_utils_threads)
  target_compile_definitions(test_app_utils_threads PRIVATE ZOLT_TEST_HAS_RESOURCES=1)
endif()
