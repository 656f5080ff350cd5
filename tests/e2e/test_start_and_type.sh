#!/usr/bin/env bash
# Start-up as a user sees it: the splash for three seconds, centred and without a title bar, then
# the maximised main window that takes typing at once; the base size setting is written anew; the
# version window names the version; keys do what the strips' buttons do.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

elapsed_ms() { echo $(( ($(date +%s%N) - APP_T0) / 1000000 )); }

# A size that an earlier run left in the settings is replaced by 9 at start.
app_start "[SETTING]
BASE-FONT-SIZE=12"

# The splash: a visible 248 x 135 window of the editor.
find_splash() {
    local w
    for w in $(app_windows); do
        [ "$(window_size "$w")" = "248 135" ] && { echo "$w"; return 0; }
    done
    return 1
}
splash=
deadline=$(( $(date +%s%N) + 10000000000 ))
until splash=$(find_splash); do
    app_alive || die "splash: the editor ended at start (log: $(tail -3 "$APP_HOME/tolva.log"))"
    [ "$(date +%s%N)" -lt "$deadline" ] || die "splash: no 248 x 135 window within 10 s"
    sleep 0.05
done
seen_ms=$(elapsed_ms)
pass "splash: a 248 x 135 window shows first (after ${seen_ms} ms)"

read -r sx sy < <(inner_origin "$splash")
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
check_eq "splash: centred on the ${sw}x${sh} screen" "$(( (sw - 248) / 2 )) $(( (sh - 135) / 2 ))" "$sx $sy"
extents=$(xprop -id "$splash" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
case "$extents" in
    *"not found"*|"0, 0, 0, 0") pass "splash: no title bar or frame" ;;
    *) fail "splash: no title bar or frame"; note "frame extents: $extents" ;;
esac
screenshot "$E2E_WORK/splash.png" "$splash"

# During the first three seconds the splash stays and no main window shows.
main_early=no
while [ "$(elapsed_ms)" -lt 2700 ]; do
    xwininfo -id "$splash" 2>/dev/null | grep -q IsViewable || { main_early="splash gone at $(elapsed_ms) ms"; break; }
    for w in $(app_windows); do
        [ "$w" != "$splash" ] && { main_early="window $(xdotool getwindowname "$w") at $(elapsed_ms) ms"; break 2; }
    done
    sleep 0.1
done
check_eq "splash: alone on screen through the first 2.7 s" "no" "$main_early"

wait_main 20 || die "main window: not shown within 20 s"
shown_ms=$(elapsed_ms)
# The splash's timer starts with the splash, after the process did: the main window shows no
# sooner than 3 s after the process started.
if [ "$shown_ms" -ge 3000 ]; then pass "main window: shown after the splash's 3 s (${shown_ms} ms from start)"
else fail "main window: shown after the splash's 3 s"; note "splash at $seen_ms ms, main at $shown_ms ms"; fi
check "splash: gone when the main window shows" wait_gone 2 "$splash"
check_eq "main window: title" "Tolva Beginner" "$(xdotool getwindowname "$MAIN_WIN")"
read -r mw mh < <(window_size "$MAIN_WIN")
check_eq "main window: maximised across the screen" "$sw" "$mw"

# The setting holds 9 after start, whatever an earlier run left.
check_eq "setting: BASE-FONT-SIZE written as 9" "BASE-FONT-SIZE=9" \
    "$(grep BASE-FONT-SIZE "$APP_HOME/.config/TOLVA/TOLVA.ini" 2>/dev/null)"

# The status line: blank at start; moving over a strip button prints that button's help; the
# text stays when the pointer leaves the strip. Compared as pictures of the status line.
status_picture() { # prints the signature of the status line's pixels, or "blank"
    screenshot "$E2E_WORK/status.png"
    convert "$E2E_WORK/status.png" -crop "${mw}x17+$MAIN_X+$((MAIN_Y + mh - 17))" +repage \
        -format '%[fx:standard_deviation] %#' info: | awk '{print ($1 == 0 ? "blank" : $2)}'
}
hover() { local x y; read -r x y < <(strip_xy "$1" "$2"); xdotool mousemove --sync "$x" "$y"; sleep 0.3; }
check_eq "status line: blank at start" "blank" "$(status_picture)"
hover mainTB 0; help_new=$(status_picture)
hover fontTB 0; help_bold=$(status_picture)
hover mainTB 0; help_new_again=$(status_picture)
if [ "$help_new" != blank ] && [ "$help_bold" != blank ] && [ "$help_new" != "$help_bold" ] \
    && [ "$help_new" = "$help_new_again" ]; then pass "status line: each strip button prints its own help text"
else fail "status line: each strip button prints its own help text"; note "new: $help_new bold: $help_bold new again: $help_new_again"; fi
xdotool mousemove --sync $((MAIN_X + 500)) $((MAIN_Y + 300)); sleep 0.3
check_eq "status line: the help stays when the pointer leaves the strip" "$help_new" "$(status_picture)"

# Typing at once, without a click: text appears in the surface (dark pixels below the strips).
ink() { # fraction of non-white pixels in the surface's top-left 400 x 40 area
    screenshot "$E2E_WORK/ink.png"
    convert "$E2E_WORK/ink.png" -crop "400x40+$((MAIN_X + 2))+$((MAIN_Y + 62))" +repage \
        -threshold 60% -negate -format '%[fx:mean]' info:
}
before=$(ink)
type_text "Hello 日本語"
after=$(ink)
if awk -v a="$before" -v b="$after" 'BEGIN {exit !(a < 0.001 && b > 0.01)}'; then
    pass "typing: ASCII and Japanese text show in the surface without a click first"
else
    fail "typing: ASCII and Japanese text show in the surface without a click first"
    note "dark share of the text area before $before, after $after"
fi
screenshot "$E2E_WORK/typed.png" "$MAIN_WIN"

# The version window: opened by the question-mark strip, its caption names the version; closed
# with the window manager's close key, it leaves the main window in charge.
version_window() { # HOW: opens, checks and closes the version window
    if ver=$(wait_dialog 10); then
        check_eq "version window: caption ($1)" "TOLVA BEGINNER 1.0.0" "$(xdotool getwindowname "$ver")"
        keys alt+F4
        check "version window: closes ($1)" wait_gone 5 "$ver"
    else
        fail "version window: opens from $1"
    fi
}
press_strip otherTB 0
version_window "the otherTB strip"

# The keyboard: a key does what its button does. Compared as pictures of the typed line and of
# the size label, with the US keyboard map and then with the Japanese one.
picture() { # LEFT TOP WIDTH HEIGHT: signature of that area of the main window
    screenshot "$E2E_WORK/area.png"
    convert "$E2E_WORK/area.png" -crop "${3}x${4}+$((MAIN_X + $1))+$((MAIN_Y + $2))" +repage -format '%#' info:
}
text_picture() { picture 2 62 24 20; } # "He", away from the blinking caret
label_picture() { picture 64 36 45 21; }
# key_matches_button NAME KEY STRIP INDEX PICTURE: the key changes the picture, the button's press
# changes it the same way (each key here is undone by the press that follows it).
key_matches_button() {
    local before after_key after_press
    before=$($5)
    keys "$2"; after_key=$($5)
    press_strip "$3" "$4"; after_press=$($5)
    if [ "$before" != "$after_key" ] && [ "$after_press" = "$before" ]; then pass "keyboard: $1"
    else fail "keyboard: $1"; note "before $before, after the key $after_key, after the button $after_press"; fi
}
keys ctrl+a
key_matches_button "Ctrl+B is the bold button" ctrl+b fontTB 0 text_picture
key_matches_button "Ctrl+Shift+X is the strike-through button" ctrl+shift+x fontTB 3 text_picture
key_matches_button "Ctrl+] steps the size up, as the up arrow does, undone by the down arrow" \
    ctrl+bracketright fontsizeTB 1 label_picture
key_matches_button "Ctrl+Shift+< steps the size down" ctrl+shift+less fontsizeTB 0 label_picture
if setxkbmap -layout jp; then
    key_matches_button "Ctrl+[ steps the size down with the Japanese keyboard map" \
        ctrl+bracketleft fontsizeTB 0 label_picture
    key_matches_button "Ctrl+Shift+> steps the size up with the Japanese keyboard map" \
        ctrl+shift+greater fontsizeTB 1 label_picture
    key_matches_button "Ctrl+U underlines with the Japanese keyboard map" ctrl+u fontTB 2 text_picture
    setxkbmap -layout us
else
    fail "keyboard: setxkbmap could not load the Japanese keyboard map"
fi
keys F1
version_window "F1"
check "editor still running" app_alive
