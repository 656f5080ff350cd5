#!/usr/bin/env bash
# Japanese through a real input method: IBus with Mozc on a private D-Bus session, the editor
# connected through Qt's IBus plugin. With bold switched on at the caret, "nihongo", Space and
# Return put a bold 日本語 into the text, and the size label follows the keys that the input
# method takes. Skips (with the reason) only where the input method cannot start.
#
# Mozc's server refuses to run as root; under root the input method and the editor run as the
# unprivileged user nobody, with a home of their own.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; exit 0; }

for tool in ibus-daemon ibus dbus-launch; do
    command -v "$tool" >/dev/null || skip "input method: $tool is missing (apt-get install ibus dbus-x11)"
done
for program in /usr/lib/ibus-mozc/ibus-engine-mozc /usr/lib/mozc/mozc_server; do
    [ -x "$program" ] || skip "input method: $program is missing (apt-get install ibus-mozc)"
done

# Every process of the session carries the run's own home: they are found by it, and only they
# are stopped.
session_pids() {
    local p
    for p in $(pgrep -u "$(stat -c %u "$IME_HOME")"); do
        grep -qzx "HOME=$IME_HOME" "/proc/$p/environ" 2>/dev/null && echo "$p"
    done
}
stop_session() {
    local pids; pids=$(session_pids)
    [ -z "$pids" ] || { kill $pids 2>/dev/null; sleep 0.5; kill -9 $(session_pids) 2>/dev/null; }
    rm -rf "$IME_HOME"
}

IME_HOME=$(mktemp -d /tmp/tolva-ime.XXXXXX)
trap stop_session EXIT
chmod 755 "$IME_HOME"
as_user() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || skip "input method: setpriv is missing to leave root (util-linux)"
    chown nobody:nogroup "$IME_HOME"
    as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
fi

DOCS="$IME_HOME/docs"
# A copy that the unprivileged user can run wherever the build lies.
cp "$E2E_BIN/tolva" "$IME_HOME/tolva" || die "input method: could not copy the editor"
# The session: D-Bus, the IBus daemon with Mozc (starting in kana input), then the editor.
as_user env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$IME_HOME" bash -c '
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$HOME/run
    mkdir -p "$XDG_CONFIG_HOME/mozc" "$XDG_CONFIG_HOME/TOLVA" "$XDG_RUNTIME_DIR" "$HOME/docs"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf "%s\n" "engines {" "  name : \"mozc-jp\"" "  longname : \"Mozc\"" "  layout : \"default\"" \
        "  layout_variant : \"\"" "  layout_option : \"\"" "  rank : 80" "}" "active_on_launch: True" \
        >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto"
    eval "$(dbus-launch --sh-syntax)" || exit 1
    ibus-daemon --daemonize --panel=disable >"$HOME/ibus.log" 2>&1 || exit 1
    for i in $(seq 100); do ls "$XDG_CONFIG_HOME"/ibus/bus/* >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 1
    ibus engine mozc-jp >/dev/null 2>&1
    [ "$(ibus engine 2>/dev/null)" = mozc-jp ] || { echo "the engine is $(ibus engine 2>&1)"; exit 2; }
    LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb \
        "$1" >"$HOME/tolva.log" 2>&1 </dev/null &
    echo $! >"$HOME/pid"
' sh "$IME_HOME/tolva" >"$E2E_WORK/ime-session.log" 2>&1
case $? in
    0) ;;
    2) skip "input method: Mozc could not be made the IBus engine ($(tail -1 "$E2E_WORK/ime-session.log"))" ;;
    *) skip "input method: the IBus session did not start ($(tail -2 "$E2E_WORK/ime-session.log" | tr '\n' ' '))" ;;
esac
APP_HOME=$IME_HOME
poll 5 test -s "$APP_HOME/pid" || die "input method: the editor did not start"
APP_PID=$(cat "$APP_HOME/pid")
APP_SHELL=
wait_main 25 || die "main window: not shown"

size_label() {
    screenshot "$E2E_WORK/label.png"
    convert "$E2E_WORK/label.png" -crop "45x21+$((MAIN_X + 64))+$((MAIN_Y + 36))" +repage -format '%#' info:
}
label_start=$(size_label)
press_strip fontTB 0                       # bold at the caret, nothing selected
xdotool key --delay 150 n i h o n g o
sleep 1
screenshot "$E2E_WORK/composing.png" "$MAIN_WIN"
label_composing=$(size_label)
if [ "$label_composing" != "$label_start" ]; then
    pass "input method: the keys it takes refresh the size label"
else
    fail "input method: the keys it takes refresh the size label"
fi
keys space
sleep 0.5
keys Return
sleep 0.5
screenshot "$E2E_WORK/committed.png" "$MAIN_WIN"
keys Zenkaku_Hankaku                       # back to direct input for the file name
sleep 0.5

press_strip mainTB 3
check "export: path typed into the save dialog" answer_file_dialog "$DOCS/ime.htm"
poll 5 test -s "$DOCS/ime.htm"
BODY="<DIV ALIGN=LEFT><B>$(each_char "<FONT SIZE=2>" "</FONT>" "日本語")<FONT SIZE=2></FONT></B>"
page_bytes "" "#FFFFFF" "$BODY" | to_cp932 >"$E2E_WORK/expected-ime.htm"
if ! check_file "input method: nihongo, Space, Return put a bold 日本語 into the text" \
        "$DOCS/ime.htm" "$E2E_WORK/expected-ime.htm"; then
    note "screenshots composing.png and committed.png (E2E_KEEP=1); session: $(tail -3 "$E2E_WORK/ime-session.log")"
    note "files of the session: $(cd "$IME_HOME" && find . -name "*.htm*" | tr "\n" " ")"
fi
check "editor still running" app_alive
