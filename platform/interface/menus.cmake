target_sources(zolt_interface PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Alert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopUpMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeparatorItem.cpp
)
