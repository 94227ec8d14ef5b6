target_sources(zolt_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Invoker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextControl.cpp
)
# The clipboard is SDL's.
target_link_libraries(zolt_interface PRIVATE PkgConfig::SDL2)
