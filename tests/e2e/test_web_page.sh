#!/usr/bin/env bash
# The page for today's hosts, in the real window: with nothing chosen before, the export dialog and
# F12 write the UTF-8 page.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

W="$E2E_WORK/webpage"
mkdir -p "$W"

app_start
wait_main 25 || die "web page: the editor's main window did not show"
type_text "nihon"
keys ctrl+shift+h
check "web page: a bare name in the export dialog" answer_file_dialog "$W/page"
check "web page: nothing chosen before, the export writes the UTF-8 page (.html)" poll 10 test -s "$W/page.html"
check "web page: it is the HTML5 page in UTF-8" grep -q '^<meta charset="utf-8">' "$W/page.html"
check "web page: no Shift_JIS page beside it" test ! -e "$W/page.htm"

standin_browser "$W"
keys F12
check "web page: F12 opens a page" poll 10 test -s "$W/opened-page"
check "web page: F12 takes the UTF-8 page too" test "$(head -1 "$W/opened.txt" | sed 's/.*\.//')" = html
check "web page: F12's page is the exported one" cmp "$W/opened-page" "$W/page.html"
