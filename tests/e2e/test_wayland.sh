#!/usr/bin/env bash
# The editor on Wayland: under a headless weston (pixman, no input) it shows its window; under
# weston nested in the X server (which takes xdotool's pointer and keys) the pointer moves over
# every strip, shows the hand there, and typed text reaches the exported page. Both runs leave
# stderr empty.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; exit 0; }
command -v weston >/dev/null || skip "wayland: weston is missing (apt-get install weston)"
ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || skip "wayland: Qt's Wayland platform is missing (apt-get install qt6-wayland)"

export XDG_RUNTIME_DIR="$E2E_WORK/wayland-run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
WESTON_PID=
stop_all() {
    [ -n "${WL_APP_PID:-}" ] && { kill "$WL_APP_PID" 2>/dev/null; wait "$WL_APP_PID" 2>/dev/null; }
    [ -n "$WESTON_PID" ] && { kill "$WESTON_PID" 2>/dev/null; wait "$WESTON_PID" 2>/dev/null; }
    WL_APP_PID= WESTON_PID=
}
trap stop_all EXIT

# weston_start NAME BACKEND-OPTIONS...: a compositor on its own socket; exports WAYLAND_DISPLAY.
weston_start() {
    local name=$1; shift
    export WAYLAND_DISPLAY="tolva-$name-$$"
    weston --socket="$WAYLAND_DISPLAY" --width=1024 --height=700 "$@" >"$E2E_WORK/weston-$name.log" 2>&1 &
    WESTON_PID=$!
    poll 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
        || { note "weston ($name) did not start: $(tail -2 "$E2E_WORK/weston-$name.log")"; return 1; }
    sleep 1
}

# wl_app_start: the editor on the Wayland platform with a fresh home; its output goes to WL_LOG.
wl_app_start() {
    local home; home=$(mktemp -d "$E2E_WORK/wlhome.XXXX"); mkdir -p "$home/.config/TOLVA" "$home/Documents"
    printf '%s\n' "$SHIFT_JIS_CHOSEN" >"$home/.config/TOLVA/TOLVA.ini"
    WL_HOME=$home WL_LOG="$home/tolva.log"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        QT_QPA_PLATFORM=wayland "$E2E_BIN/tolva" >"$WL_LOG" 2>&1 &
    WL_APP_PID=$!
    sleep 5   # the splash, then the main window
    kill -0 "$WL_APP_PID" 2>/dev/null || { note "the editor ended: $(tail -3 "$WL_LOG")"; return 1; }
}

# strip_ground PNG: how many pixels of the strips' ground colour the picture holds.
strip_ground() { convert "$1" -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' -format '%[fx:round(mean*w*h)]' info:; }

# --- headless -----------------------------------------------------------------------------------
if weston_start headless --backend=headless-backend.so --use-pixman --debug; then
    if wl_app_start; then
        mkdir -p "$E2E_WORK/shots" && (cd "$E2E_WORK/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1)
        shot=$(ls "$E2E_WORK"/shots/*.png 2>/dev/null | head -1)
        if [ -n "$shot" ]; then
            cp "$shot" "$E2E_WORK/wayland-headless.png"
            check "wayland (headless weston): the screenshot shows the strips" test "$(strip_ground "$shot")" -gt 2000
        else
            fail "wayland (headless weston): weston-screenshooter took no picture"
        fi
        check "wayland (headless weston): the editor is still running" kill -0 "$WL_APP_PID"
        check_eq "wayland (headless weston): nothing on stderr" "" "$(cat "$WL_LOG")"
    else
        fail "wayland (headless weston): the editor did not start"
    fi
    stop_all
else
    fail "wayland (headless weston): weston did not start"
fi

# --- nested in the X server ----------------------------------------------------------------------
weston_start nested --backend=x11-backend.so --use-pixman || die "wayland (nested weston): weston did not start"
weston_window() { xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}'; }
poll 10 sh -c "xwininfo -root -tree | grep -q '\"Weston Compositor'" || die "wayland (nested weston): no weston window"
WIN=$(weston_window)
read -r WX WY < <(inner_origin "$WIN")
wl_app_start || die "wayland (nested weston): the editor did not start"
screenshot "$E2E_WORK/wayland-nested.png" "$WIN"
# The strips' top row: the first rows of the window that hold their ground colour.
STRIP_Y=$(convert "$E2E_WORK/wayland-nested.png" -crop 200x700+0+0 +repage -fill black +opaque '#D4D0C8' \
    -fill white -opaque '#D4D0C8' -scale 1x700! -depth 8 txt:- | awk -F'[,:]' 'NR > 1 && $0 !~ /#000000/ {print $2; exit}')
check "wayland (nested weston): the window shows its strips" test -n "$STRIP_Y"
STRIP_Y=${STRIP_Y:-60}
# Over every strip of the top row and the second row, slowly, as a hand moves.
for x in $(seq 5 12 440); do xdotool mousemove "$((WX + x))" "$((WY + STRIP_Y + 16))"; sleep 0.03; done
for x in $(seq 110 8 210); do xdotool mousemove "$((WX + x))" "$((WY + STRIP_Y + 48))"; sleep 0.03; done
xdotool mousemove "$((WX + 45))" "$((WY + STRIP_Y + 16))"; sleep 0.5
screenshot "$E2E_WORK/wayland-hand.png" "$WIN"
hand=$(convert "$E2E_WORK/wayland-hand.png" "$E2E_WORK/wayland-nested.png" -compose difference -composite \
    -crop "20x20+41+$((STRIP_Y + 16))" +repage -threshold 10% -format '%[fx:round(mean*w*h)]' info:)
check "wayland (nested weston): the hand shows over a strip ($hand changed pixels at the pointer)" test "$hand" -gt 20

xdotool mousemove "$((WX + 500))" "$((WY + 400))" click 1; sleep 0.3
xdotool type --delay 60 "wayland"; sleep 0.3
xdotool key --delay 100 ctrl+shift+h; sleep 1.5
xdotool key ctrl+a; xdotool type --delay 30 "$WL_HOME/Documents/wl.htm"; xdotool key Return; sleep 1
check "wayland (nested weston): typed text reaches the exported page" grep -q 'w</FONT>' "$WL_HOME/Documents/wl.htm"
check "wayland (nested weston): the editor is still running" kill -0 "$WL_APP_PID"
check_eq "wayland (nested weston): nothing on stderr after the pointer crossed the strips and keys were typed" "" "$(cat "$WL_LOG")"

# The font dialog sent behind the main window by a click in the text comes back with Ctrl+D, where
# Wayland ignores a window's raise (the dialog is shown anew, where weston places it). Seen on
# pictures of weston's window by its colour preview, the one solid black box (more than 9 x 9
# pixels) that the screen can show: text, the pointer and weston's on-screen keyboard have none.
solid_black() {
    convert "$1" -crop "$(window_size "$WIN" | tr ' ' x)+0+$((STRIP_Y + 64))" +repage -fill white +opaque black \
        -negate -morphology Erode Square:4 -format '%[fx:round(mean*w*h)]' info:
}
xdotool key ctrl+d; sleep 2
screenshot "$E2E_WORK/wl-dialog.png" "$WIN"
xdotool mousemove "$((WX + 60))" "$((WY + 600))" click 1; sleep 1.5
screenshot "$E2E_WORK/wl-behind.png" "$WIN"
xdotool key ctrl+d; sleep 2
screenshot "$E2E_WORK/wl-again.png" "$WIN"
shown=$(solid_black "$E2E_WORK/wl-dialog.png")
behind=$(solid_black "$E2E_WORK/wl-behind.png")
again=$(solid_black "$E2E_WORK/wl-again.png")
note "wayland (nested weston): the colour preview's solid pixels: $shown shown, $behind after the click, $again after Ctrl+D"
check "wayland (nested weston): Ctrl+D shows the font dialog" test "$shown" -gt 300
if [ "$behind" -ge "$shown" ]; then
    fail "wayland (nested weston): the click in the text sent the font dialog behind the main window"
else
    check "wayland (nested weston): Ctrl+D brings the font dialog back to the front" test "$again" -ge "$shown"
fi
xdotool key Escape; sleep 0.5
check "wayland (nested weston): the editor is still running after the font dialog" kill -0 "$WL_APP_PID"
