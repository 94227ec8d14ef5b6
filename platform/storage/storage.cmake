target_sources(zolt_storage PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElfSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryRef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/File.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
)
