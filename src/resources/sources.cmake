install(FILES resources/tolva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/tolva.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
