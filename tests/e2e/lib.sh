# Helpers for the end-to-end tests: an X server with a window manager, the editor started with a
# temporary home, windows found with a deadline, strip buttons pressed at their pixel places, and
# result lines that tests/e2e/run counts.
# Sourced by the test scripts; expects E2E_BIN (folder of the built programs), E2E_WORK (scratch
# folder of this run) and E2E_RESULTS (file of result lines) from tests/e2e/run.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

note() { printf '  %s\n' "$*" >&2; }

# A script stopped by a signal still runs its EXIT trap (which stops the editor it started).
trap 'exit 143' TERM INT

# --- results ---------------------------------------------------------------------------------
pass() { echo "ok $*" >>"$E2E_RESULTS"; printf 'ok      %s\n' "$*"; }
fail() { echo "FAIL $*" >>"$E2E_RESULTS"; printf 'FAIL    %s\n' "$*"; }

# check NAME COMMAND...: one result line for the command's outcome.
check() {
    local name=$1; shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}

# check_eq NAME EXPECTED ACTUAL
check_eq() {
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1"; note "expected: $2"; note "actual:   $3"; fi
}

# die MESSAGE: ends the script with a failure line (status 3: already reported).
die() { fail "$*"; exit 3; }

# --- X server --------------------------------------------------------------------------------
# x_start: starts Xvfb on a display number that it picks free itself (so that runs side by side
# cannot take the same one) and openbox on it; exports DISPLAY.
x_start() {
    # -noreset: the server would otherwise reset, refusing connections for a moment, each time its
    # last client (xdpyinfo below, say) goes away.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    poll 10 grep -q '[0-9]' "$E2E_WORK/display" || { echo "Xvfb did not start: $(tail -3 "$E2E_WORK/xvfb.log")" >&2; return 1; }
    export DISPLAY=":$(tr -dc 0-9 <"$E2E_WORK/display")"
    poll 10 xdpyinfo || { echo "X server $DISPLAY does not answer" >&2; return 1; }
    HOME="$E2E_WORK" openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    poll 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || { echo "openbox did not start: $(tail -3 "$E2E_WORK/openbox.log")" >&2; return 1; }
}

x_stop() {
    [ -n "${E2E_WM_PID:-}" ] && { kill "$E2E_WM_PID" 2>/dev/null; wait "$E2E_WM_PID" 2>/dev/null; }
    [ -n "${E2E_XVFB_PID:-}" ] && { kill "$E2E_XVFB_PID" 2>/dev/null; wait "$E2E_XVFB_PID" 2>/dev/null; }
    E2E_WM_PID= E2E_XVFB_PID=
}

# poll SECONDS COMMAND...: runs the command every 0.1 s until it succeeds or the time is up.
poll() {
    local deadline=$(( $(date +%s%N) + $1 * 1000000000 )); shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# --- the editor ------------------------------------------------------------------------------
# app_start [SETTINGS-TEXT [ARGUMENT...]]: starts tolva with a fresh temporary home, whose settings
# file holds the given text if any, and which holds the folders named in APP_HOME_FOLDERS (say
# "Documents"), with the given arguments; sets APP_PID, APP_HOME, APP_T0 (ns). The files of the
# folder APP_CONFIG (if set) are copied into its configuration folder first. With APP_SAME_HOME
# set, the home of the previous start is used again (a restart).
# The settings of a user who chose the Shift_JIS page in the export dialog once (the dialog and
# F12 then keep taking it): for the tests that read the exported page's bytes as code page 932.
SHIFT_JIS_CHOSEN=$'[SETTING]\nHTML-TYPE=SHIFT_JIS'

app_start() {
    [ -n "${APP_SAME_HOME:-}" ] && [ -n "${APP_HOME:-}" ] || APP_HOME=$(mktemp -d "$E2E_WORK/home.XXXX")
    rm -f "$APP_HOME/pid" "$APP_HOME/status" # a restart's are its own
    mkdir -p "$APP_HOME/.config/TOLVA"
    [ -z "${APP_CONFIG:-}" ] || cp -r "$APP_CONFIG/." "$APP_HOME/.config/"
    local folder; for folder in ${APP_HOME_FOLDERS:-}; do mkdir -p "$APP_HOME/$folder"; done
    [ -z "${1:-}" ] || printf '%s\n' "$1" >"$APP_HOME/.config/TOLVA/TOLVA.ini"
    shift $(( $# > 0 ? 1 : 0 ))
    APP_T0=$(date +%s%N)
    # A small shell starts the editor, tells its process id and keeps its exit status.
    HOME="$APP_HOME" XDG_CONFIG_HOME="$APP_HOME/.config" XDG_DATA_HOME="$APP_HOME/.local/share" \
        LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        sh -c 'p=$1 h=$2; shift 2; "$p" "$@" >"$h/tolva.log" 2>&1 & echo $! >"$h/pid"; wait $!; echo $? >"$h/status"' \
        sh "$E2E_BIN/tolva" "$APP_HOME" "$@" 2>/dev/null &
    APP_SHELL=$!
    poll 5 test -s "$APP_HOME/pid" || { note "the editor could not be started"; return 1; }
    APP_PID=$(cat "$APP_HOME/pid")
}

# standin_browser DIR: makes the started editor's default browser a stand-in that records each
# file it is asked to open in DIR/opened.txt and copies it to DIR/opened-page. xdg-open (what Qt
# runs) without a desktop environment asks xdg-mime for the default text/html handler: a desktop
# file in the editor's XDG_DATA_HOME, made default in its XDG_CONFIG_HOME.
standin_browser() {
    local dir=$1
    cat >"$dir/standin-browser" <<SH
#!/bin/sh
printf '%s\n' "\$1" >>"$dir/opened.txt"
cp "\$1" "$dir/opened-page" 2>/dev/null
SH
    chmod +x "$dir/standin-browser"
    mkdir -p "$APP_HOME/.local/share/applications"
    cat >"$APP_HOME/.local/share/applications/standin-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Stand-in browser
Exec=$dir/standin-browser %f
MimeType=text/html;
DESKTOP
    XDG_CONFIG_HOME="$APP_HOME/.config" XDG_DATA_HOME="$APP_HOME/.local/share" HOME="$APP_HOME" \
        xdg-mime default standin-browser.desktop text/html
}

# box COLOUR NAME: "width height x y" of the pixels of that colour on the page (the surface, below
# SURFACE_TOP of the main window, whose size is W x H), from a screenshot kept as
# pictures-NAME.png; "0 0 0 0" when there are none.
box() {
    local shot="$E2E_WORK/pictures-$2.png"
    sleep 0.5
    screenshot "$shot" "$MAIN_WIN"
    convert "$shot" -crop "${W}x$((H - SURFACE_TOP - 20))+0+$SURFACE_TOP" +repage \
        -fill white +opaque "$1" -fill black -opaque "$1" -negate \
        -format '%@' info: | awk -F'[x+]' '{ print $1, $2, $3, $4 }'
}

app_stop() {
    [ -n "${APP_PID:-}" ] || return 0
    kill "$APP_PID" 2>/dev/null
    local i; for i in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$APP_PID" 2>/dev/null; wait "$APP_SHELL" 2>/dev/null; APP_PID=
}

app_alive() { kill -0 "$APP_PID" 2>/dev/null; }

# ended_note WHAT: says that the editor ended, with its exit status (139: a segmentation fault).
ended_note() {
    local rc
    poll 2 test -s "$APP_HOME/status"; rc=$(cat "$APP_HOME/status" 2>/dev/null || echo unknown)
    note "the editor ended $1 (exit status $rc$([ "$rc" -gt 128 ] 2>/dev/null && echo ", signal $((rc - 128))"))"
}

# The editor's visible top-level windows, one id a line.
app_windows() { xdotool search --all --onlyvisible --pid "$APP_PID" --name '' 2>/dev/null; }

# wait_window SECONDS NAME-REGEX: prints the id of a visible window of the editor whose title
# matches; fails after the deadline.
wait_window() {
    local deadline=$(( $(date +%s%N) + $1 * 1000000000 )) w
    while :; do
        w=$(xdotool search --onlyvisible --pid "$APP_PID" --name "$2" 2>/dev/null | tail -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        app_alive || { ended_note "while waiting for '$2'"; return 1; }
        [ "$(date +%s%N)" -lt "$deadline" ] || { note "no window '$2' within $1 s"; return 1; }
        sleep 0.1
    done
}

# wait_gone SECONDS WINDOW-ID: waits until the window is no longer visible.
wait_gone() {
    poll "$1" sh -c "! xwininfo -id $2 2>/dev/null | grep -q 'IsViewable'"
}

# wait_main [SECONDS [CAPTION-REGEX]]: waits for the maximised main window; sets MAIN_WIN, MAIN_X,
# MAIN_Y (inner origin).
wait_main() {
    local deadline=$(( $(date +%s%N) + ${1:-20} * 1000000000 )) w
    MAIN_WIN=
    while [ -z "$MAIN_WIN" ]; do
        for w in $(xdotool search --onlyvisible --pid "$APP_PID" --name "${2:-^Tolva Beginner}" 2>/dev/null); do
            xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ && MAIN_WIN=$w
        done
        [ -n "$MAIN_WIN" ] && break
        app_alive || { ended_note "before its main window showed"; return 1; }
        [ "$(date +%s%N)" -lt "$deadline" ] || { note "no maximised main window"; return 1; }
        sleep 0.1
    done
    read -r MAIN_X MAIN_Y < <(inner_origin "$MAIN_WIN")
}

# inner_origin WINDOW-ID: prints the screen position of the window's inner area.
inner_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# window_size WINDOW-ID: prints width and height.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$NF} /^  Height:/ {h=$NF} END {print w, h}'
}

# --- strips ----------------------------------------------------------------------------------
# Strip places (STRIP[name]="left top button-width button-height buttons"), written by the build
# from the strip table beside the programs.
[ -s "$E2E_BIN/strip-layout.sh" ] || { echo "e2e: $E2E_BIN/strip-layout.sh is missing; build first" >&2; exit 1; }
source "$E2E_BIN/strip-layout.sh"

# strip_xy STRIP INDEX: prints the screen position of the middle of the button.
strip_xy() {
    local left top bw bh count
    read -r left top bw bh count <<<"${STRIP[$1]}"
    [ "$2" -lt "$count" ] || { note "strip $1 has no button $2"; return 1; }
    echo $((MAIN_X + left + $2 * bw + bw / 2)) $((MAIN_Y + top + bh / 2))
}

# press_strip STRIP INDEX [MOUSE-BUTTON]: clicks the button (left by default).
press_strip() {
    local x y
    read -r x y < <(strip_xy "$1" "$2") || return 1
    xdotool mousemove --sync "$x" "$y" click "${3:-1}"
    sleep 0.3
}

# --- keyboard --------------------------------------------------------------------------------
# keys KEY...: presses each key combination in turn, as a user does.
keys() { xdotool key --delay 60 "$@"; sleep 0.2; }

# type_text TEXT: types the text. Characters that the keyboard map lacks are first bound to spare
# key codes, so that the editor sees ordinary key presses of mapped keys.
type_text() {
    map_chars "$1"
    xdotool type --delay 40 -- "$1"
    sleep 0.2
}

# map_chars TEXT: binds every non-ASCII character of the text to a spare key code. The spare codes
# are the unbound ones, then those that earlier texts bound to characters this text does not hold
# (the X server lives through a whole run, and there are only a few spare codes).
map_chars() {
    local text=$1 ch code spare=() mapped expr=() wanted
    mapped=$(xmodmap -pke)
    wanted=$(printf '%s' "$text" | grep -o '[^ -~]' | sort -u | while IFS= read -r ch; do
        printf 'U%04X\n' "0x$(printf '%s' "$ch" | iconv -f UTF-8 -t UTF-32BE | od -An -tx1 | tr -d ' \n' | sed 's/^0*//')"; done)
    mapfile -t spare < <(awk '$1 == "keycode" && NF == 3 {print $2}' <<<"$mapped";
        awk -v wanted="$wanted" 'BEGIN { n = split(wanted, w, "\n"); for (i = 1; i <= n; i++) keep[w[i]] = 1 }
            $1 == "keycode" && NF == 5 && $4 ~ /^U[0-9A-F]+$/ && $4 == $5 && !($4 in keep) {print $2}' <<<"$mapped")
    local i=0
    while IFS= read -r ch; do
        [ -n "$ch" ] || continue
        code=$(printf '%s' "$ch" | iconv -f UTF-8 -t UTF-32BE | od -An -tx1 | tr -d ' \n' | sed 's/^0*//')
        code=$(printf 'U%04X' "0x$code")
        grep -q " $code\( \|$\)" <<<"$mapped" && continue
        [ $i -lt ${#spare[@]} ] || { note "no spare key code left for $ch"; return 1; }
        expr+=(-e "keycode ${spare[$i]} = $code $code")
        mapped+=$'\n'"keycode ${spare[$i]} = $code $code"
        i=$((i + 1))
    done < <(printf '%s' "$text" | grep -o '[^ -~]' | sort -u)
    [ ${#expr[@]} -eq 0 ] || { xmodmap "${expr[@]}"; sleep 0.3; }
}

# --- dialogs ---------------------------------------------------------------------------------
# dialogs: the editor's visible titled windows other than the main window and those listed in
# KNOWN_DIALOGS (dialogs that stay open underneath), one id a line.
KNOWN_DIALOGS=""
dialogs() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" --name '.' 2>/dev/null); do
        [ "$w" != "$MAIN_WIN" ] && [[ " $KNOWN_DIALOGS " != *" $w "* ]] && echo "$w"
    done
}

# wait_dialog SECONDS: prints the id of a dialog of the editor that showed; fails at the deadline.
wait_dialog() {
    local deadline=$(( $(date +%s%N) + $1 * 1000000000 )) w
    while :; do
        w=$(dialogs | tail -1)
        [ -n "$w" ] && { sleep 0.3; echo "$w"; return 0; }
        app_alive || { ended_note "while a dialog was expected"; return 1; }
        [ "$(date +%s%N)" -lt "$deadline" ] || { note "no dialog within $1 s"; return 1; }
        sleep 0.1
    done
}

# answer_file_dialog PATH: in the file dialog that shows, types the full path into the file name
# field and confirms; answers an overwrite question with Yes. On a busy machine the name field's
# completer can pop up late and take the Return: then Return is pressed again. DIALOG_SETTLE seconds
# (0 by default) are waited before and after typing, where an input method passes keys on late;
# DIALOG_TYPE_DELAY milliseconds (20) between keys, where it drops keys that come fast on a busy machine.
answer_file_dialog() {
    local dlg tries
    dlg=$(wait_dialog 10) || { note "no file dialog"; return 1; }
    sleep "${DIALOG_SETTLE:-0}"
    keys ctrl+a
    xdotool type --delay "${DIALOG_TYPE_DELAY:-20}" -- "$1"
    sleep "${DIALOG_SETTLE:-0}"
    keys Return
    for tries in 1 2 3; do
        wait_gone 3 "$dlg" && return 0
        if question_over "$dlg"; then
            keys alt+y
        else
            keys Return
        fi
    done
    wait_gone 3 "$dlg" && return 0
    screenshot "$E2E_WORK/dialog-stayed.png"
    note "the file dialog stayed open, see dialog-stayed.png (windows: $(for w in $(dialogs); do xdotool getwindowname "$w"; done | tr '\n' ' '))"
    return 1
}

# question_over DIALOG: whether a dialog window of the editor other than DIALOG shows (a message
# box over it), as against a popup such as a completer.
question_over() {
    local w
    for w in $(dialogs); do
        [ "$w" != "$1" ] && xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' \
            && return 0
    done
    return 1
}

# answer_color_dialog #RRGGBB: in the colour chooser that shows, types the colour into its HTML
# field and confirms.
answer_color_dialog() {
    local dlg
    dlg=$(wait_dialog 10) || { note "no colour chooser"; return 1; }
    keys alt+h ctrl+a
    xdotool type --delay 20 -- "$1"
    keys Return
    wait_gone 5 "$dlg" || { note "the colour chooser stayed open"; return 1; }
}

# answer_text_prompt TITLE TEXT: checks the prompt's window title, replaces its text, confirms.
answer_text_prompt() {
    local dlg name
    dlg=$(wait_dialog 10) || { note "no text prompt"; return 1; }
    name=$(xdotool getwindowname "$dlg")
    [ "$name" = "$1" ] || { note "prompt titled '$name', expected '$1'"; keys Escape; return 1; }
    keys ctrl+a
    type_text "$2"
    keys Return
    wait_gone 5 "$dlg" || { note "the text prompt stayed open"; return 1; }
}

# caption: the main window's title.
caption() { xdotool getwindowname "$MAIN_WIN" 2>/dev/null || echo "(no main window)"; }

# --- pictures --------------------------------------------------------------------------------
# png_hex WIDTH HEIGHT R G B: a PNG of one colour, as hexadecimal text.
png_hex() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
w, h, r, g, b = map(int, sys.argv[1:])
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
rows = b''.join(b'\x00' + bytes([r, g, b]) * w for _ in range(h))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
print(png.hex())
PY
}

# screenshot FILE [WINDOW-ID]: the whole screen, or one window.
screenshot() {
    if [ -n "${2:-}" ]; then import -silent -window "$2" "$1"; else import -silent -window root "$1"; fi
}

# --- other programs: LibreOffice, Chromium, the HTML checker (others.sh) ---------------------
source "$E2E_DIR/others.sh"
