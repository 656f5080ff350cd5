# The road's document: what test_save_open_export.sh types and formats, what its page shows, and
# the files it saves. The browser and word processor checks make the road's files from here, so
# that each script runs alone: the header from its bytes, the rich text file from
# fixtures/road.tolva (which test_save_open_export.sh checks the editor still saves byte for byte),
# the page with tolva-convert (which that script checks exports what the editor exports).
# Sourced after lib.sh and page.sh.

LINE0="Bold 太字"
LINE1="Big"
LINE2="Blue 青"
LINE3="斜体Mix"
LINE4="中央"
TITLE="Memo 日記"
PAGE_HTML="#FFE0C0"          # red FF, green E0, blue C0
PAGE_VALUE=$((0xC0E0FF))     # the colour value: red in the low byte
ROAD_RTF="$E2E_DIR/fixtures/road.tolva"

# road_json: what the browser should show of the road's page (for browser.mjs).
road_json() {
    cat <<JSON
{ "title": "$TITLE", "bgcolor": "rgb(255, 224, 192)",
  "lines": [ { "text": "$LINE0", "bold": true, "align": "left", "size": 2 },
             { "text": "$LINE1", "align": "left", "size": 4 },
             { "text": "$LINE2", "align": "left", "size": 2, "color": { "part": "$LINE2", "rgb": "rgb(0, 0, 255)" } },
             { "text": "$LINE3", "align": "left", "size": 2, "styles": "italic underline line-through" },
             { "text": "$LINE4", "align": "center", "size": 2 } ] }
JSON
}

# road_files DIR: writes the saved pair DIR/memo.tvd, DIR/memo.tolva and the exported page
# DIR/page.htm; fails with a note when a piece is missing.
road_files() {
    mkdir -p "$1"
    header_bytes "$PAGE_VALUE" "$TITLE" | to_cp932 >"$1/memo.tvd"
    cp "$ROAD_RTF" "$1/memo.tolva" || { note "missing fixture $ROAD_RTF"; return 1; }
    [ -x "$E2E_BIN/tolva-convert" ] || { note "tolva-convert is missing from $E2E_BIN"; return 1; }
    timeout 60 "$E2E_BIN/tolva-convert" "$1/memo.tvd" "$1/page.htm" >"$1/convert.log" 2>&1 && [ -s "$1/page.htm" ] \
        || { note "tolva-convert made no page: $(tail -3 "$1/convert.log")"; return 1; }
}
