#!/usr/bin/env bash
# The editor under a dark desktop palette and a 12-point desktop font (qt6ct's "darker" scheme,
# Fusion): typed text is dark on the white page, and the caption and the status line's help are
# not clipped by the fixed layout.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; exit 0; }
SCHEME=/usr/share/qt6ct/colors/darker.conf
[ -f "$SCHEME" ] || skip "dark theme: $SCHEME is missing (apt-get install qt6ct)"

APP_CONFIG="$E2E_WORK/dark-config"
mkdir -p "$APP_CONFIG/qt6ct"
printf '%s\n' "[Appearance]" "color_scheme_path=$SCHEME" "custom_palette=true" "style=Fusion" \
    "[Fonts]" 'general="Sans Serif,12,-1,5,50,0,0,0,0,0"' 'fixed="Monospace,12,-1,5,50,0,0,0,0,0"' \
    >"$APP_CONFIG/qt6ct/qt6ct.conf"
export QT_QPA_PLATFORMTHEME=qt6ct
app_start || die "dark theme: editor not started"
trap app_stop EXIT
wait_main 20 || die "dark theme: no main window"

type_text "Dark theme テキスト"
read -r x y < <(strip_xy fontTB 0)
xdotool mousemove --sync "$x" "$y"; sleep 0.5   # the status line shows 太字's help
screenshot "$E2E_WORK/dark.png" "$MAIN_WIN"
read -r W H < <(window_size "$MAIN_WIN")

# pixels COLOUR-TEST X Y W H: how many pixels of the window's rectangle pass the fx test.
pixels() {
    convert "$E2E_WORK/dark.png" -crop "$4x$5+$2+$3" +repage -colorspace gray -fx "$1" -format '%[fx:round(mean*w*h)]' info:
}
check "dark theme: the palette is dark around the page (else this test proves nothing)" \
    test "$(pixels 'u<0.35' 0 $((H - 17)) "$W" 17)" -gt $((W * 17 / 2))
# Inside the surface's frame (which the dark palette draws dark): the text and the caret.
page_light=$(pixels 'u>0.9' 3 62 300 40)
text_dark=$(pixels 'u<0.3' 3 62 300 40)
check "dark theme: the page stays white" test "$page_light" -gt 8000
check "dark theme: typed text is dark on the page ($text_dark dark pixels)" test "$text_dark" -gt 100
check "dark theme: no light text on the page" test "$(pixels 'u>0.3&&u<0.9' 3 62 300 40)" -lt $((text_dark * 2))

# Not clipped: the caption's right edge and the status line's lowest row carry no text.
edge=$(pixels 'u>0.5' 59 40 2 13)
check "12-point desktop font: the Font Size caption ends inside its box" test "$edge" -eq 0
status_ink=$(pixels 'u>0.5' 0 $((H - 17)) 300 14)
check "12-point desktop font: the status line shows the help ($status_ink light pixels)" test "$status_ink" -gt 40
check "12-point desktop font: the help's lowest row is not cut" test "$(pixels 'u>0.5' 0 $((H - 1)) 300 1)" -eq 0
check "editor still running" app_alive
