# The Debian package, made from the install rules: cpack -G DEB in the build folder gives
# tolva_<version>_<arch>.deb. Its library dependencies come from dpkg-shlibdeps (package dpkg-dev).
set(CPACK_PACKAGE_NAME tolva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor that writes one web page without HTML knowledge")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolva Beginner lets a beginner write one web page without knowing HTML: type text,\n"
    "format it (bold, italic, underline, strike-through, colour, face, size, alignment),\n"
    "set the page colour and title, keep the work as a document file pair and export an\n"
    "HTML page whose tags come from the formatting. Japanese user interface.\n"
    "tolva-convert converts documents to HTML pages from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(TOLVA_PACKAGE_MAINTAINER "Tolva Beginner maintainers" CACHE STRING
    "Maintainer field of the Debian package, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${TOLVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese glyphs on screen, Qt's own dialogs and menus in Japanese, and WebP pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n, qt6-image-formats-plugins")

include(CPack)
