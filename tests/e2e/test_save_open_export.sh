#!/usr/bin/env bash
# A user's whole road: type five lines, make the first bold, the second two sizes bigger, the
# third blue in the font option dialog, the fourth italic, underlined and struck through, the
# fifth centred; pick a page colour and a title; save
# the pair, export the page, start a new document, open the pair again through the open dialog
# and export once more. The files on disk are checked byte for byte; the rich text file against
# the fixture that the browser and word processor checks start from (road.sh).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/road.sh"
trap app_stop EXIT

DOCS="$E2E_WORK/docs"
SHARED="$E2E_WORK/shared"
mkdir -p "$DOCS" "$SHARED"

# font_dialog_color #RRGGBB: in the font option dialog, picks the colour through its colour
# button (which has the focus when the dialog opens) and presses OK.
font_dialog_color() {
    local dlg x y
    dlg=$(wait_dialog 10) || return 1
    [ "$(xdotool getwindowname "$dlg")" = "Font Option" ] || { note "dialog '$(xdotool getwindowname "$dlg")'"; return 1; }
    read -r x y < <(inner_origin "$dlg")
    keys space
    KNOWN_DIALOGS=$dlg answer_color_dialog "$1" || return 1
    # cmdOK at (208, 4), 77 x 25 in the dialog's inner area
    xdotool mousemove --sync $((x + 246)) $((y + 16)) click 1
    wait_gone 5 "$dlg" || { note "the font option dialog stayed open after OK"; return 1; }
}

map_chars "$LINE0$LINE1$LINE2$LINE3$LINE4$TITLE"
app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"
MAIN_LOG="$APP_HOME/tolva.log"

# The size label (lblFontSize at 64, 36, 45 x 21), compared as pictures of its pixels.
size_label() {
    screenshot "$E2E_WORK/label.png"
    convert "$E2E_WORK/label.png" -crop "45x21+$((MAIN_X + 64))+$((MAIN_Y + 36))" +repage -format '%#' info:
}
label_start=$(size_label)                       # what the caret types: 9 points, 2

# Typing, then formatting each line through the strips.
type_text "$LINE0"; keys Return
label_typed=$(size_label)                       # 9-point text: 2
type_text "$LINE1"; keys shift+Return      # Shift+Enter breaks the paragraph as Enter does
type_text "$LINE2"; keys Return
type_text "$LINE3"; keys Return
type_text "$LINE4"
keys ctrl+Home shift+End;          press_strip fontTB 0        # bold
keys Down Home shift+End;          press_strip fontsizeTB 0
label_step1=$(size_label)                       # 10 points: 3
press_strip fontsizeTB 0
label_step2=$(size_label)                       # 11 points: 4
if [ "$label_typed" = "$label_start" ] && [ "$label_step1" != "$label_start" ] \
    && [ "$label_step2" != "$label_start" ] && [ "$label_step2" != "$label_step1" ]; then
    pass "size label: 2 at start as for typed 9-point text, then 3 and 4 after the size steps"
else
    fail "size label: 2 at start as for typed 9-point text, then 3 and 4 after the size steps"
    note "pictures: start $label_start, typed $label_typed, steps $label_step1 $label_step2"
fi
keys Down Home shift+End;          press_strip fontTB 4        # font option dialog
check "font dialog: blue chosen and applied" font_dialog_color "#0000FF"
keys Down Home shift+End;          press_strip fontTB 1; press_strip fontTB 2; press_strip fontTB 3
keys Down Home shift+End;          press_strip divTB 1         # centre
keys ctrl+End

press_strip pageTB 0
check "page colour: chosen in the colour chooser" answer_color_dialog "$PAGE_HTML"
press_strip pageTB 1
check "title: entered in the prompt titled ページタイトル" answer_text_prompt "ページタイトル" "$TITLE"
screenshot "$E2E_WORK/formatted.png" "$MAIN_WIN"
cp "$E2E_WORK/formatted.png" "$SHARED/main-window.png"

# What the export must give for this document. The text was typed at the 9-point base size
# (HTML size 2), so every character carries its own FONT SIZE; a paragraph break is the two
# characters CR LF on the line that it ends, in the format of its paragraph mark (not touched by
# the line selections above: 9 points, plain). The font option dialog shows 9 points as size 2
# and, its size left as it was, leaves the size: only the colour changes.
s2() { each_char "<FONT SIZE=2>" "</FONT>" "$1"; }
BREAK="$(s2 $'\r')$(s2 $'\n')"
BODY="<DIV ALIGN=LEFT><B>$(s2 "$LINE0")</B>$BREAK<BR>$CRLF"
BODY+="$(each_char "<FONT SIZE=4>" "</FONT>" "$LINE1")$BREAK<BR>$CRLF"
BODY+="$(each_char "<FONT COLOR=#0000FF><FONT SIZE=2>" "</FONT></FONT>" "$LINE2")$BREAK<BR>$CRLF"
BODY+="<I><U><S>$(s2 "$LINE3")</S></U></I>$BREAK<BR>$CRLF"
BODY+="</DIV><DIV ALIGN=CENTER>$(s2 "$LINE4")<FONT SIZE=2></FONT>"
page_bytes "$TITLE" "$PAGE_HTML" "$BODY" | to_cp932 >"$E2E_WORK/expected-page.htm"
header_bytes "$PAGE_VALUE" "$TITLE" | to_cp932 >"$E2E_WORK/expected-header.tvd"

# Save: a name without an extension gets ".tvd"; the rich text file sits beside it.
press_strip mainTB 2
check "save: path typed into the save dialog" answer_file_dialog "$DOCS/memo"
poll 5 test -s "$DOCS/memo.tolva"
check_file "save: header memo.tvd holds the colour value and the title" "$DOCS/memo.tvd" "$E2E_WORK/expected-header.tvd"
check "save: rich text file memo.tolva written as RTF" grep -q '^{\\rtf1' "$DOCS/memo.tolva"
check "save: memo.tolva is fixtures/road.tolva byte for byte (refresh the fixture after a deliberate change of the writer)" \
    cmp "$DOCS/memo.tolva" "$ROAD_RTF"
check_eq "save: caption shows the stem" "$DOCS/memo" "$(caption)"

# Export: a name without an HTML ending gets ".htm".
press_strip mainTB 3
check "export: path typed into the save dialog" answer_file_dialog "$DOCS/page"
poll 5 test -s "$DOCS/page.htm"
check_file "export: page.htm is the expected page" "$DOCS/page.htm" "$E2E_WORK/expected-page.htm"
check_eq "export: caption unchanged" "$DOCS/memo" "$(caption)"

# New empties the document; its page is white, untitled, with one empty left-aligned line.
press_strip mainTB 0
press_strip mainTB 3
check "export after new: path typed" answer_file_dialog "$DOCS/empty.html"
page_bytes "" "#FFFFFF" "<DIV ALIGN=LEFT><FONT SIZE=2></FONT>" | to_cp932 >"$E2E_WORK/expected-empty.htm"
poll 5 test -s "$DOCS/empty.html"
check_file "export after new: empty white untitled page (name kept: .html)" "$DOCS/empty.html" "$E2E_WORK/expected-empty.htm"
check_eq "new: caption still names the saved document" "$DOCS/memo" "$(caption)"

# Open the pair again; exporting it gives the same page as before the save.
press_strip mainTB 1
check "open: path typed into the open dialog" answer_file_dialog "$DOCS/memo.tvd"
check_eq "open: caption shows the stem" "$DOCS/memo" "$(caption)"
press_strip mainTB 3
check "export after open: path typed" answer_file_dialog "$DOCS/reopened.htm"
poll 5 test -s "$DOCS/reopened.htm"
check_file "open: the reopened document exports the same page" "$DOCS/reopened.htm" "$E2E_WORK/expected-page.htm"

# Saving over the pair asks before replacing and replaces both files.
press_strip mainTB 2
check "save again: overwrite confirmed" answer_file_dialog "$DOCS/memo.tvd"
check_file "save again: header unchanged after the round trip" "$DOCS/memo.tvd" "$E2E_WORK/expected-header.tvd"

# The command-line companion reads the same pair into the same page.
if [ -x "$E2E_BIN/tolva-convert" ]; then
    timeout 60 "$E2E_BIN/tolva-convert" "$DOCS/memo.tvd" "$DOCS/convert.htm" >"$E2E_WORK/convert.log" 2>&1
    check_file "tolva-convert: exports the saved pair as the editor did" "$DOCS/convert.htm" "$E2E_WORK/expected-page.htm"
else
    fail "tolva-convert: missing from $E2E_BIN"
fi

check "editor still running" app_alive
grep -i -E 'critical|fatal|assert' "$MAIN_LOG" >&2 && fail "editor log free of Qt criticals" || true
