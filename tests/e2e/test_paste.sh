#!/usr/bin/env bash
# Paste from other programs through the real X clipboard, with Ctrl+V, then export: text copied
# in a windowed Chromium (select all, Ctrl+C), and an RTF saved by LibreOffice put on the
# clipboard under the RTF flavour. The page shows the sizes, the bold heading, the strike-through
# and the colour that were copied.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

COPY_PID= XCLIP_PID=
stop_all() {
    app_stop
    [ -n "$COPY_PID" ] && { touch "$PASTE/copied"; kill "$COPY_PID" 2>/dev/null; wait "$COPY_PID" 2>/dev/null; }
    [ -n "$XCLIP_PID" ] && { kill "$XCLIP_PID" 2>/dev/null; wait "$XCLIP_PID" 2>/dev/null; }
    COPY_PID= XCLIP_PID=
}
trap stop_all EXIT

command -v xclip >/dev/null || die "paste: xclip is missing (apt-get install xclip)"
PASTE="$E2E_WORK/paste"
LO="$E2E_WORK/paste-lo"
mkdir -p "$PASTE" "$LO"

targets() { xclip -o -selection clipboard -t TARGETS 2>/dev/null; }

# paste_and_export NAME: a new editor, Ctrl+V into its text, the page exported to $PASTE/NAME.htm.
paste_and_export() {
    app_start "$SHIFT_JIS_CHOSEN"
    wait_main 25 || { fail "$1: the editor's main window did not show"; return 1; }
    xdotool mousemove --sync $((MAIN_X + 200)) $((MAIN_Y + 160)) click 1
    keys ctrl+v
    press_strip mainTB 3
    check "$1: export after the paste" answer_file_dialog "$PASTE/$1.htm"
    poll 5 test -s "$PASTE/$1.htm" || fail "$1: the page was written"
    # The editor's own copy offers its RTF beside HTML and text.
    xdotool mousemove --sync $((MAIN_X + 200)) $((MAIN_Y + 160)) click 1
    keys ctrl+a ctrl+c
    check "$1: the editor's copy offers text/rtf" poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx text/rtf'
    check "$1: the editor's copy as RTF holds the text" \
        sh -c 'xclip -o -selection clipboard -t text/rtf | head -c 5 | grep -q "{.rtf"'
    note "the editor offers: $(targets | tr '\n' ' ')"
    app_stop
}

# check_pasted_page NAME SIZE: the page exported after the paste shows a bold heading at size 6,
# a line at SIZE, a struck line and a red one.
check_pasted_page() {
    [ -s "$PASTE/$1.htm" ] || return 1
    cat >"$PASTE/$1.json" <<JSON
{ "lines": [ { "text": "見出し", "bold": true, "size": 6, "align": "left" },
             { "text": "大きい", "size": $2, "align": "left" },
             { "text": "消す", "styles": "line-through", "align": "left" },
             { "text": "赤い", "color": { "part": "赤い", "rgb": "rgb(255, 0, 0)" }, "align": "left" } ] }
JSON
    browser_check "$PASTE/$1.htm" "$PASTE/$1.json" "$E2E_WORK/browser-$1-paste.png" "page pasted from $1"
}

# --- Chromium ----------------------------------------------------------------------------------
if [ ! -x /usr/bin/chromium ]; then
    fail "chromium paste: /usr/bin/chromium is missing (apt-get install chromium)"
elif ensure_node_modules "chromium paste"; then
    if chromium_copy "$E2E_DIR/fixtures/paste-source.html" "$PASTE" '^paste source'; then
        paste_and_export chromium
    else
        fail "chromium: the page to copy did not show"
    fi
    chromium_done "$PASTE"
    check_pasted_page chromium 6
fi

# --- LibreOffice's RTF -------------------------------------------------------------------------
if ! command -v soffice >/dev/null; then
    fail "libreoffice paste: soffice is missing (apt-get install libreoffice-writer-nogui)"
elif soffice_convert rtf "$E2E_DIR/fixtures/paste-source.fodt" && [ -s "$LO/out/paste-source.rtf" ]; then
    xclip -quiet -selection clipboard -t text/rtf -i "$LO/out/paste-source.rtf" >/dev/null 2>&1 &
    XCLIP_PID=$!
    check "libreoffice: its RTF is on the clipboard as text/rtf" poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx text/rtf'
    paste_and_export libreoffice
    kill "$XCLIP_PID" 2>/dev/null; wait "$XCLIP_PID" 2>/dev/null; XCLIP_PID=
    check_pasted_page libreoffice 7 # RTF sizes are points: 14 points is size 7
else
    fail "libreoffice paste: could not save the source as RTF (see $LO/soffice.log)"
fi
