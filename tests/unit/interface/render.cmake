include(${CMAKE_SOURCE_DIR}/platform/testing/render.cmake)

zolt_add_test(test_render SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PainterShapesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterPolygonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterPngTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterBitmapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectRegionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp
)
zolt_add_test(test_render_threads SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FontThreadsTest.cpp
  THREADED)
