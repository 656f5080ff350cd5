#!/usr/bin/env bash
# The page for today's hosts, in the real window: with nothing chosen before, the export dialog and
# F12 write the UTF-8 page.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

WP="$E2E_WORK/webpage"
mkdir -p "$WP"

app_start
wait_main 25 || die "web page: the editor's main window did not show"
type_text "nihon"
keys ctrl+shift+h
check "web page: a bare name in the export dialog" answer_file_dialog "$WP/page"
check "web page: nothing chosen before, the export writes the UTF-8 page (.html)" poll 10 test -s "$WP/page.html"
check "web page: it is the HTML5 page in UTF-8" grep -q '^<meta charset="utf-8">' "$WP/page.html"
check "web page: no Shift_JIS page beside it" test ! -e "$WP/page.htm"

standin_browser "$WP"
keys F12
check "web page: F12 opens a page" poll 10 test -s "$WP/opened-page"
check "web page: F12 takes the UTF-8 page too" test "$(head -1 "$WP/opened.txt" | sed 's/.*\.//')" = html
check "web page: F12's page is the exported one" cmp "$WP/opened-page" "$WP/page.html"

# --- 画像のサイズ: a double click on a picture asks its width and description ----------------------
convert -size 200x120 xc:'#FF0000' "PNG24:$WP/red.png"
read -r W H < <(window_size "$MAIN_WIN")
SURFACE_TOP=62
keys ctrl+a Delete
keys ctrl+shift+i
check "web page: the picture's file" answer_file_dialog "$WP/red.png"
check "web page: its description" answer_text_prompt "画像" "赤"
read -r w h x y < <(box '#FF0000' web-red)
check_eq "web page: the picture at its natural size" "200x120" "${w}x$h"
xdotool mousemove --window "$MAIN_WIN" $(( x + w / 2 )) $(( SURFACE_TOP + y + h / 2 )) click --repeat 2 --delay 80 1
check "web page: a double click on the picture asks its width" answer_text_prompt "画像のサイズ" "50%"
check "web page: then its description" answer_text_prompt "画像のサイズ" "赤い四角"
read -r w h x y < <(box '#FF0000' web-red-selected)
check_eq "web page: the picture stays selected (drawn under the selection's colour)" "0x0" "${w}x$h"
keys End
read -r w h x y < <(box '#FF0000' web-red-half)
check_eq "web page: 50% shows the picture at half its size, in proportion" "100x60" "${w}x$h"
keys ctrl+z
read -r w h x y < <(box '#FF0000' web-red-undone)
check_eq "web page: one Ctrl+Z brings the old size back" "200x120" "${w}x$h"

# --- a phone: the wide picture shrinks to the screen, nothing scrolls sideways -------------------
convert -size 1600x400 xc:'#0000FF' "PNG24:$WP/wide.png"
keys ctrl+End ctrl+shift+i
check "web page: the wide picture's file" answer_file_dialog "$WP/wide.png"
check "web page: its description" answer_text_prompt "画像" "青い帯"
keys ctrl+shift+h
check "web page: export with both pictures" answer_file_dialog "$WP/phone"
poll 10 test -s "$WP/phone.html" || fail "web page: no phone.html"
check "web page: the page keeps the pictures' width and height" \
    grep -q '<img src="phone_files/image2.png" width="[0-9]*" height="[0-9]*" alt="青い帯">' "$WP/phone.html"
if [ ! -x /usr/bin/chromium ]; then
    fail "web page: /usr/bin/chromium is missing (apt-get install chromium)"
elif ensure_node_modules "web page"; then
    out=$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 120 \
        node phone.mjs "$WP/phone.html" "$E2E_WORK/web-page-phone.png")
    rc=$?
    record_lines "$out"
    [ $rc -eq 0 ] || fail "web page: node phone.mjs ended with status $rc"
fi
