# Desktop integration: launcher entry, document type, AppStream metadata and the icon in the
# sizes desktops look for. Paths are relative to the install prefix so that packages can move it.

# The reversed name of the program's web address (the download site of the version window).
set(TOLVA_APPSTREAM_ID jp.example.tolva.beginner)
set(TOLVA_SCREENSHOT_URL "" CACHE STRING
    "https address where docs/main-window.png is published, for the AppStream screenshot (none when empty)")

install(FILES resources/tolva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/tolva-document.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(METAINFO_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/resources/${TOLVA_APPSTREAM_ID}.metainfo.xml)
include(${CMAKE_CURRENT_LIST_DIR}/metainfo.cmake)
install(FILES ${METAINFO_OUTPUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The fixed sizes are rendered from the scalable picture at build time, so they never drift from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/resources/tolva.svg)
set(icon_files)
foreach(size 48 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/resources/icons/${size}x${size}/tolva.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tolva_icons ALL DEPENDS ${icon_files})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
