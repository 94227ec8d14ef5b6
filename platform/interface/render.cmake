target_sources(zolt_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PicturePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rasterizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectRegion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpanSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRenderer.cpp
)
target_link_libraries(zolt_interface PRIVATE PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
