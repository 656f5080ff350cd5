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

source "$(dirname "$0")/ime_session.sh"
ime_session_home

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
ime_type_bold_nihongo "input method" Zenkaku_Hankaku
