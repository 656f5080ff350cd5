#!/usr/bin/env bash
# Japanese through Fcitx 5 with Mozc, beside the IBus test: a private D-Bus session, fcitx5 with a
# profile whose input method is mozc and active from the start, the editor connected through Qt's
# Fcitx 5 plugin. With bold switched on at the caret, "nihongo", Space and Return put a bold 日本語
# into the text. Skips (with the reason) only where Fcitx cannot start.
#
# Mozc's server refuses to run as root; under root Fcitx and the editor run as the unprivileged
# user nobody, with a home of their own.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; exit 0; }

for tool in fcitx5 fcitx5-remote dbus-launch; do
    command -v "$tool" >/dev/null || skip "fcitx: $tool is missing (apt-get install fcitx5 dbus-x11)"
done
[ -f /usr/lib/x86_64-linux-gnu/fcitx5/fcitx5-mozc.so ] || skip "fcitx: Mozc is missing (apt-get install fcitx5-mozc)"
[ -f /usr/lib/x86_64-linux-gnu/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so ] \
    || skip "fcitx: Qt's Fcitx plugin is missing (apt-get install fcitx5-frontend-qt6)"

source "$(dirname "$0")/ime_session.sh"
ime_session_home

# Fcitx 5 with Mozc active from the start.
ime_session_start fcitx fcitx '
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    printf "%s\n" "[Groups/0]" "Name=Default" "Default Layout=us" "DefaultIM=mozc" "" \
        "[Groups/0/Items/0]" "Name=keyboard-us" "Layout=" "" "[Groups/0/Items/1]" "Name=mozc" "Layout=" "" \
        "[GroupOrder]" "0=Default" >"$XDG_CONFIG_HOME/fcitx5/profile"
    printf "%s\n" "[Behavior]" "ActiveByDefault=True" "ShareInputState=All" >"$XDG_CONFIG_HOME/fcitx5/config"
    fcitx5 -d --disable=wayland,waylandim,kimpanel,notificationitem >"$HOME/fcitx5.log" 2>&1
    for i in $(seq 100); do fcitx5-remote >/dev/null 2>&1 && break; sleep 0.1; done
    fcitx5-remote >/dev/null 2>&1 || { echo "fcitx5 does not answer: $(tail -2 "$HOME/fcitx5.log")"; exit 2; }
'
ime_direct() { in_session fcitx5-remote -c; }
ime_type_bold_nihongo fcitx Zenkaku_Hankaku
ime_candidates_at_caret fcitx Zenkaku_Hankaku
