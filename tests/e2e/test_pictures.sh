#!/usr/bin/env bash
# Pictures in the real window: Ctrl+Shift+I and the picture button open Qt's file dialog (a path
# typed into it, then a bare name, which lands in the folder of the last picture), the text prompt
# asks for the description; a picture put on the clipboard with xclip is pasted with Ctrl+V and
# asked its description as well (one Ctrl+Z takes both back). On
# the screen: the small picture at its natural size, centred with Ctrl+E; the wide one at the
# page's width, its proportions kept; the pasted one at its size; Ctrl+Z takes them back one by one.
# Then a page with a local picture, copied in a windowed Chromium, pastes with it at its tag's size.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

XCLIP_PID= COPY_PID=
stop_all() {
    app_stop
    [ -n "$XCLIP_PID" ] && { kill "$XCLIP_PID" 2>/dev/null; wait "$XCLIP_PID" 2>/dev/null; }
    [ -n "$COPY_PID" ] && { touch "$P/copied"; kill "$COPY_PID" 2>/dev/null; wait "$COPY_PID" 2>/dev/null; }
    XCLIP_PID= COPY_PID=
}
trap stop_all EXIT

command -v xclip >/dev/null || die "pictures: xclip is missing (apt-get install xclip)"
P="$E2E_WORK/pictures"
mkdir -p "$P/photos"
# Pure colours, drawn nowhere else in the window.
convert -size 200x120 xc:'#FF0000' "PNG24:$P/photos/red.png"
convert -size 2400x400 xc:'#0000FF' "PNG24:$P/photos/blue.png"
convert -size 160x90 xc:'#00FF00' "PNG24:$P/green.png"

app_start
wait_main 25 || die "pictures: the editor's main window did not show"
read -r W H < <(window_size "$MAIN_WIN")
SURFACE_TOP=62

type_text "photo"
keys Return
keys ctrl+shift+i
check "pictures: Ctrl+Shift+I opens the file dialog, which takes a typed path" answer_file_dialog "$P/photos/red.png"
check "pictures: the text prompt asks for the description" answer_text_prompt "画像" "赤い四角"
read -r w h x y < <(box '#FF0000' red)
check_eq "pictures: the picture shows at its natural size" "200x120" "${w}x$h"
keys ctrl+e
read -r w h x y < <(box '#FF0000' red-centred)
mid=$(( x + w / 2 )); centre=$(( W / 2 ))
check "pictures: Ctrl+E centres it ($mid against the window's centre $centre)" test $(( mid > centre - 20 && mid < centre + 20 )) -eq 1

keys End Return
press_strip linkTB 2
check "pictures: the button's dialog starts where the last picture came from (a bare name)" answer_file_dialog "blue.png"
check "pictures: an empty description is taken" answer_text_prompt "画像" ""
read -r w h x y < <(box '#0000FF' blue)
expected_h=$(( (400 * w + 1200) / 2400 ))
check "pictures: the wide picture takes the page's width (${w}x$h in a window $W wide)" \
    test $(( w > W - 80 && w < W )) -eq 1
check "pictures: its proportions are kept (height $h, $expected_h expected)" test $(( h >= expected_h - 1 && h <= expected_h + 1 )) -eq 1

keys Return
xclip -quiet -selection clipboard -t image/png -i "$P/green.png" >/dev/null 2>&1 &
XCLIP_PID=$!
check "pictures: the picture is on the clipboard as image/png" \
    poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx image/png'
keys ctrl+v
check "pictures: the pasted picture is asked its description too" answer_text_prompt "画像" "緑の四角"
read -r w h x y < <(box '#00FF00' pasted)
check_eq "pictures: Ctrl+V pastes the clipboard's picture at its size" "160x90" "${w}x$h"
kill "$XCLIP_PID" 2>/dev/null; wait "$XCLIP_PID" 2>/dev/null; XCLIP_PID=

keys ctrl+z
read -r w h x y < <(box '#00FF00' undone-paste)
check_eq "pictures: Ctrl+Z takes the pasted picture back" "0x0" "${w}x$h"
read -r w h x y < <(box '#0000FF' blue-kept)
check "pictures: the inserted ones stay" test "$w" -gt 0
# The break typed after it may be a step of its own.
for i in 1 2; do
    keys ctrl+z
    read -r w h x y < <(box '#0000FF' undone-insert)
    [ "$w" = 0 ] && break
done
check_eq "pictures: Ctrl+Z takes the inserted picture back" "0x0" "${w}x$h"
read -r w h x y < <(box '#FF0000' red-kept)
check_eq "pictures: and only that one" "200x120" "${w}x$h"
check "pictures: the editor is still running" app_alive
app_stop

# --- a page copied in Chromium -------------------------------------------------------------------
convert -size 200x120 xc:'#FF00FF' "PNG24:$P/magenta.png"
printf '%s\n' '<!DOCTYPE html><title>picture source</title>' \
    '<p>before</p><p><img src="magenta.png" width="100" height="60" alt="magenta"></p><p>after</p>' >"$P/source.html"
if [ ! -x /usr/bin/chromium ]; then
    fail "pictures: /usr/bin/chromium is missing (apt-get install chromium)"
elif ensure_node_modules "pictures from chromium"; then
    if chromium_copy "$P/source.html" "$P" '^picture source'; then
        app_start
        wait_main 25 || die "pictures: the editor's main window did not show again"
        xdotool mousemove --sync $((MAIN_X + 200)) $((MAIN_Y + 160)) click 1
        keys ctrl+v
        read -r w h x y < <(box '#FF00FF' from-chromium)
        check_eq "pictures: the page's local picture pastes at its tag's size" "100x60" "${w}x$h"
    else
        fail "pictures: the page to copy did not show"
    fi
    chromium_done "$P"
    # An image copied from a web page: its remote address (never fetched) beside the image itself.
    mkdir -p "$P/web"
    convert -size 180x100 xc:'#00FFFF' "PNG24:$P/web/cyan.png"
    printf '%s\n' '<!DOCTYPE html><title>web picture</title><body style="margin:0">' \
        '<img src="cyan.png" alt="cyan" style="width:100vw;height:100vh">' >"$P/web/page.html"
    if chromium_copy "$P/web/page.html" "$P/web" '^web picture' image; then
        xdotool windowactivate --sync "$MAIN_WIN"
        xdotool mousemove --sync $((MAIN_X + 200)) $((MAIN_Y + 300)) click 1
        keys ctrl+End ctrl+v
        read -r w h x y < <(box '#00FFFF' from-the-web)
        check_eq "pictures: an image copied in Chromium pastes at its own size" "180x100" "${w}x$h"
        check "pictures: beside the page's picture" test "$(box '#FF00FF' both | cut -d' ' -f1)" = 100
    else
        fail "pictures: the web page did not show"
    fi
    chromium_done "$P/web"
fi
