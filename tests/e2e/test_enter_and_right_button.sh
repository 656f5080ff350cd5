#!/usr/bin/env bash
# A blank line in a centred text, and the right button: a right click in the text leaves the size
# label on what the caret types and offers the edit menu; "T", centre, Enter, Enter, "x" exports
# three centred lines, the middle one empty.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
trap app_stop EXIT

DOCS="$E2E_WORK/blank-line"
mkdir -p "$DOCS"
app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"

# The size label (lblFontSize at 64, 36, 45 x 21), compared as pictures of its pixels.
size_label() {
    screenshot "$E2E_WORK/label.png"
    convert "$E2E_WORK/label.png" -crop "45x21+$((MAIN_X + 64))+$((MAIN_Y + 36))" +repage -format '%#' info:
}
menus() { xdotool search --all --onlyvisible --pid "$APP_PID" --class '' 2>/dev/null | sort; }

label_start=$(size_label)                     # "2": the 9-point base, what the caret types
menus_before=$(menus)
xdotool mousemove --sync $((MAIN_X + 200)) $((MAIN_Y + 160)) click 3
sleep 0.5
label_right=$(size_label)
menus_open=$(menus)
if [ "$label_right" = "$label_start" ]; then
    pass "right button: its release in the text leaves the size label on what the caret types"
else
    fail "right button: its release in the text leaves the size label on what the caret types"
fi
if [ "$menus_open" != "$menus_before" ]; then
    pass "right button: the context menu opens"
else
    fail "right button: the context menu opens"
fi
screenshot "$E2E_WORK/context-menu.png"          # the whole screen: a window grab shows the menu black
keys Escape
check "right button: Escape closes the menu" poll 3 sh -c "[ \"\$(xdotool search --all --onlyvisible --pid $APP_PID --class '' 2>/dev/null | sort)\" = \"$menus_before\" ]"

type_text "T"
press_strip divTB 1                           # centre
keys Return Return KP_Enter BackSpace         # the keypad Enter and its undoing by BackSpace too
type_text "x"
press_strip mainTB 3
check "export: path typed into the save dialog" answer_file_dialog "$DOCS/blank.htm"
poll 5 test -s "$DOCS/blank.htm"

s2() { each_char "<FONT SIZE=2>" "</FONT>" "$1"; }
BREAK="$(s2 $'\r')$(s2 $'\n')"
BODY="<DIV ALIGN=CENTER>$(s2 T)$BREAK<BR>$CRLF$BREAK<BR>$CRLF$(s2 x)<FONT SIZE=2></FONT>"
page_bytes "" "#FFFFFF" "$BODY" | to_cp932 >"$E2E_WORK/expected-blank.htm"
check_file "Enter: T, an empty line and x, all three centred" "$DOCS/blank.htm" "$E2E_WORK/expected-blank.htm"

check "editor still running" app_alive
