#!/usr/bin/env bash
# The page check as a user meets it: a document with text too pale for its page, a picture
# without a description and a link typed as "www.example.org", opened from its file; F7 lists
# the three, and a screen reader hears them as the items of a list (AT-SPI); Return on the link's
# item selects its text in the main window (Ctrl+C copies exactly it); the fix button (Alt+H)
# makes the link the site's, which the saved rich text file holds, and the list is checked again.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session "page check"
command -v xclip >/dev/null || die "page check: xclip is missing (apt-get install xclip)"

DOCS="$E2E_WORK/check"
mkdir -p "$DOCS"
png=$(png_hex 40 30 32 128 32) || die "page check: python3 could not make the picture"
header_bytes 16777215 "自己紹介" | to_cp932 >"$DOCS/doc.tvd"
# Pale grey (#AAAAAA, 2.32:1 on white) in body text; the link's text "サイト".
printf '%s' '{\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fcharset128 ＭＳ Ｐゴシック;}}' \
    '{\colortbl;\red170\green170\blue170;}\f0\fs20 読める字と{\cf1 薄い字}\par ' \
    '{\field{\*\fldinst HYPERLINK "www.example.org"}{\fldrslt サイト}}へ\par ' \
    '{\pict\picwgoal600\pichgoal450\pngblip '"$png"'}\par}' | to_cp932 >"$DOCS/doc.tolva"

app_start "" "$DOCS/doc"
wait_main 25 "^$DOCS/doc\$" || die "page check: the document did not open"
keys F7
CHECK=$(wait_window 15 '^ページの点検$') || die "page check: F7 shows no check window"
pass "page check: F7 opens ページの点検"
KNOWN_DIALOGS="$CHECK"
sleep 0.5
screenshot "$E2E_WORK/page-check-list.png"

TREE=$(atspi tree "$APP_PID") || die "page check: the tree could not be read"
printf '%s\n' "$TREE" >"$E2E_WORK/tree.txt"
ITEMS=$(grep '^item ' <<<"$TREE")
check_eq "page check: three findings, heard as the list's items" 3 "$(grep -c . <<<"$ITEMS")"
check "page check: the pale text, with its colours and ratio" \
    grep -q '^item 文字の色：「薄い字」: 文字の色 #AAAAAA とページの色 #FFFFFF .*2\.32:1' <<<"$ITEMS"
check "page check: the link without its site, asking what was meant" \
    grep -q '^item リンク：リンク先「www.example.org」.*https://www.example.org のことですか?$' <<<"$ITEMS"
check "page check: the picture without a description" grep -q '^item 画像の説明：画像に説明がありません' <<<"$ITEMS"
check_eq "page check: in the order of the page" "文字の色|リンク|画像の説明" \
    "$(sed -e 's/^item //' -e 's/：.*//' <<<"$ITEMS" | paste -sd'|')"
check "page check: the list is named for a screen reader" grep -q '^list 見つかったこと 3 件$' <<<"$TREE"

# The focus is in the list, on the first finding: Down, Return goes to the link's text.
keys Down Return
poll 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $MAIN_WIN ]" || fail "page check: Return made the main window active"
keys ctrl+c
check_eq "page check: Return selected the link's text in the main window" "サイト" \
    "$(poll 5 sh -c 'xclip -o -selection clipboard 2>/dev/null | grep -q .' && xclip -o -selection clipboard 2>/dev/null)"
screenshot "$E2E_WORK/page-check-jump.png"

# F7 again brings the same window back, checked again, its row kept: the fix for the link.
keys F7
poll 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $CHECK ]" || fail "page check: F7 brought the check window back"
keys alt+h
sleep 0.5
ITEMS=$(atspi tree "$APP_PID" | grep '^item ')
check_eq "page check: after the fix, two findings are left" "文字の色|画像の説明" \
    "$(sed -e 's/^item //' -e 's/：.*//' <<<"$ITEMS" | paste -sd'|')"
screenshot "$E2E_WORK/page-check-fixed.png"
keys Escape
wait_gone 5 "$CHECK" || fail "page check: Escape closes the window"

keys ctrl+s
check "page check: saved through the dialog" answer_file_dialog "$DOCS/fixed.tvd"
poll 5 test -s "$DOCS/fixed.tolva"
check "page check: the fixed link is the site's in the saved file" \
    grep -qF '{\field{\*\fldinst HYPERLINK "https://www.example.org"}{\fldrslt' "$DOCS/fixed.tolva"
check "page check: nothing else became a link" \
    test "$(grep -o 'HYPERLINK' "$DOCS/fixed.tolva" | wc -l)" -eq 1
check "editor still running" app_alive
