# zolt-kit-gallery: one window with every control of the interface kit, for trying them by hand and
# for the end-to-end test that drives them under Xvfb.
add_executable(zolt-kit-gallery
  ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GalleryWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Toolbar.cpp
)
target_link_libraries(zolt-kit-gallery PRIVATE zolt_platform)
