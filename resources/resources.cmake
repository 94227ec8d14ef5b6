# The artwork, the resource compiler, the resource section that every build of
# `zolt` carries, and what `cmake --install` puts where desktops find it.
add_library(zolt_artwork STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AppResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArrowArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArtCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageArchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepArt.cpp)
target_link_libraries(zolt_artwork PUBLIC zolt_program)

include(${CMAKE_CURRENT_LIST_DIR}/../tools/rescomp/rescomp.cmake)

set(ZOLT_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
set(ZOLT_RESOURCE_BLOB ${ZOLT_RESOURCE_DIR}/zolt.rsrc)
set(ZOLT_ICON_32 ${ZOLT_RESOURCE_DIR}/zolt-32.png)
set(ZOLT_ICON_16 ${ZOLT_RESOURCE_DIR}/zolt-16.png)
add_custom_command(OUTPUT ${ZOLT_RESOURCE_BLOB} ${ZOLT_ICON_32} ${ZOLT_ICON_16}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOLT_RESOURCE_DIR}
  COMMAND rescomp --resources ${ZOLT_RESOURCE_BLOB} --icon-png 32 ${ZOLT_ICON_32} --icon-png 16 ${ZOLT_ICON_16}
  DEPENDS rescomp
  COMMENT "Drawing the artwork and writing the resources"
  VERBATIM)
add_custom_target(zolt_resources DEPENDS ${ZOLT_RESOURCE_BLOB} ${ZOLT_ICON_32} ${ZOLT_ICON_16})

if(NOT CMAKE_OBJCOPY)
  find_program(CMAKE_OBJCOPY objcopy REQUIRED)
endif()

# Puts the resources into a linked executable as the non-loaded section that
# BResources reads and strip keeps; replacing the section makes a rerun harmless.
function(zolt_embed_resources target)
  add_dependencies(${target} zolt_resources)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZOLT_RESOURCE_BLOB})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --remove-section .zolt.rsrc
      --add-section .zolt.rsrc=${ZOLT_RESOURCE_BLOB}
      --set-section-flags .zolt.rsrc=noload,readonly $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

zolt_embed_resources(zolt)

include(GNUInstallDirs)
install(TARGETS zolt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zolt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZOLT_ICON_32} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME zolt.png)
install(FILES ${ZOLT_ICON_16} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps RENAME zolt.png)
