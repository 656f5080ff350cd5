# Writes the AppStream metadata from its template. Included by the build, or run on its own:
#   cmake -D TOLVA_APPSTREAM_ID=... -D TOLVA_SCREENSHOT_URL=... -D METAINFO_OUTPUT=... -P metainfo.cmake
# AppStream takes screenshots only as web addresses, so the screenshot is listed only when the
# address where docs/main-window.png is published is given.
if(NOT METAINFO_TEMPLATE)
  set(METAINFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/tolva.metainfo.xml.in)
endif()

set(TOLVA_METAINFO_SCREENSHOTS "")
if(TOLVA_SCREENSHOT_URL)
  string(REPLACE "&" "&amp;" screenshot_url "${TOLVA_SCREENSHOT_URL}")
  string(REPLACE "<" "&lt;" screenshot_url "${screenshot_url}")
  string(REPLACE ">" "&gt;" screenshot_url "${screenshot_url}")
  string(CONCAT TOLVA_METAINFO_SCREENSHOTS
    "\n  <screenshots>"
    "\n    <screenshot type=\"default\">"
    "\n      <caption>The main window with formatted text</caption>"
    "\n      <caption xml:lang=\"ja\">書式を付けた文章のあるメインウィンドウ</caption>"
    "\n      <image type=\"source\">${screenshot_url}</image>"
    "\n    </screenshot>"
    "\n  </screenshots>")
endif()

configure_file(${METAINFO_TEMPLATE} ${METAINFO_OUTPUT} @ONLY)
