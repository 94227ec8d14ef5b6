zolt_add_test(test_render SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PainterShapesTest.cpp
)
