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

# The IBus daemon with Mozc (starting in kana input).
ime_session_start "input method" ibus '
    mkdir -p "$XDG_CONFIG_HOME/mozc"
    printf "%s\n" "engines {" "  name : \"mozc-jp\"" "  longname : \"Mozc\"" "  layout : \"default\"" \
        "  layout_variant : \"\"" "  layout_option : \"\"" "  rank : 80" "}" "active_on_launch: True" \
        >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto"
    ibus-daemon --daemonize --panel=disable >"$HOME/ibus.log" 2>&1 || exit 1
    for i in $(seq 100); do ls "$XDG_CONFIG_HOME"/ibus/bus/* >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 1
    ibus engine mozc-jp >/dev/null 2>&1
    [ "$(ibus engine 2>/dev/null)" = mozc-jp ] || { echo "Mozc could not be made the IBus engine: the engine is $(ibus engine 2>&1)"; exit 2; }
'
ime_type_bold_nihongo "input method" Zenkaku_Hankaku
ime_candidates_at_caret "input method" Zenkaku_Hankaku
