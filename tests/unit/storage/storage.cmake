zolt_add_test(test_storage SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DirectoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElfImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryRefTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourcesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TempDir.cpp)
