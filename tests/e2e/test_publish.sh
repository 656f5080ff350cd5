#!/usr/bin/env bash
# 公開 in the real window against servers on 127.0.0.1 (tests/publish/servers.sh: sshd with a test
# user, an FTPS server whose certificate nobody vouches for, a slow relay in front of sshd, an HTTP
# server over the remote folder declaring charset=utf-8, GNOME Keyring on a private bus).
# A page with two pictures: the first Ctrl+Shift+P opens 公開の設定, filled in from the keyboard;
# the unknown server key is shown with its SHA256 fingerprint and trusted with Alt+Y; the page and
# both pictures go up and Chromium shows them at the address; the password is in the keyring, not
# in the settings file. Publishing again after deleting a picture removes that picture remotely
# and keeps a foreign file beside it. Then a wrong password, a changed host key, an untrusted
# certificate, the server killed mid-upload and 中止 each leave the old page served as it was and
# say why; the Shift_JIS page on the UTF-8 host brings the offer of the UTF-8 page, taken.
# e2e-timeout: 600
set -uo pipefail
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || die "publish: the test servers need root (a test user for sshd)"
for tool in sshd python3 gnome-keyring-daemon dbus-daemon xclip; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || die "publish: $tool is missing (scripts/deps.sh)"
done

export PUB_PORT_BASE=${PUB_PORT_BASE:-$((30000 + (RANDOM % 60) * 500))}
PUB_DIR="$E2E_WORK/publish-servers"
mkdir -p "$PUB_DIR"
chmod 755 "$E2E_WORK" # the test user reaches its home below it
export HOME="$E2E_WORK/publish-home" # the keyring's own folder
mkdir -p "$HOME"
source "$E2E_DIR/../publish/servers.sh"
trap 'app_stop; stop_all' EXIT

start_sshd || die "publish: sshd did not start ($(tail -3 "$PUB_DIR/ssh/sshd.log" 2>/dev/null))"
start_http || die "publish: the HTTP server did not start"
start_keyring || die "publish: GNOME Keyring did not start"
start_ftps_untrusted || die "publish: the FTPS server did not start"

P="$E2E_WORK/publish"
mkdir -p "$P"
convert -size 200x120 xc:'#FF0000' "PNG24:$P/red.png"
convert -size 160x90 xc:'#00FF00' "PNG24:$P/green.png"
# Noise does not compress: at the relay's 64 KiB/s this takes some 20 s to send.
convert -size 800x600 xc: +noise Random "PNG24:$P/noise.png"

PAGE="$PUB_SITE/index.html"
URL="${PUB_ADDRESS}index.html"
SETTINGS_FILE=

# expect_box TITLE-REGEX SHOT LABEL: a window of that title shows (kept as a screenshot
# publish-SHOT.png, whose text the reader checks: Qt's message boxes offer their text to no tool
# here) and stays open. Prints its id.
expect_box() {
    local w= deadline=$(( $(date +%s%N) + 90000000000 ))
    while [ -z "$w" ]; do
        w=$(xdotool search --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | grep -vx "$MAIN_WIN" | tail -1)
        [ -n "$w" ] && break
        app_alive && [ "$(date +%s%N)" -lt "$deadline" ] || { fail "$3: no window '$1'" >&2; return 1; }
        sleep 0.2
    done
    sleep 0.5
    screenshot "$E2E_WORK/publish-$2.png"
    pass "$3" >&2
    echo "$w"
}

# close_box WINDOW KEY: answers the box with the key and waits for it to go.
close_box() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    keys "$2"
    wait_gone 10 "$1" || note "the box $(xdotool getwindowname "$1" 2>/dev/null) stayed open"
}

# site_settings STEPS...: opens 公開の設定 with the right mouse button on 公開 and runs the steps
# (functions of the dialog's fields), then OK.
publish_button() { local s; read -r _ _ _ _ s <<<"${STRIP[linkTB]}"; echo $((s - 1)); }
open_settings() {
    press_strip linkTB "$(publish_button)" 3
    SETTINGS_WIN=$(wait_window 10 '^公開の設定$') || return 1
    xdotool windowactivate --sync "$SETTINGS_WIN"
}
field() { keys "$1" ctrl+a; [ -z "${2:-}" ] || xdotool type --delay 30 -- "$2"; sleep 0.2; }
confirm_settings() { keys Return; wait_gone 10 "$SETTINGS_WIN" || { note "公開の設定 stayed open"; return 1; }; }

page_sum() { sha256sum "$PAGE" 2>/dev/null | cut -c1-16; }

# past_page_check SHOT LABEL: the page check, run before anything goes up, lists what it found;
# このまま公開する (Alt+P) goes on.
past_page_check() {
    local box
    box=$(expect_box '^ページの点検$' "$1" "$2") && close_box "$box" alt+p
}

# --- a page with two pictures, and the site set up on first use ------------------------------
app_start
wait_main 25 || die "publish: the editor's main window did not show"
SETTINGS_FILE="$APP_HOME/.config/TOLVA/TOLVA.ini"
type_text "公開テスト"
keys Return ctrl+shift+i
answer_file_dialog "$P/red.png" && answer_text_prompt "画像" "赤" || die "publish: the first picture did not go in"
keys Return ctrl+shift+i
answer_file_dialog "$P/green.png" && answer_text_prompt "画像" "緑" || die "publish: the second picture did not go in"
CAPTION_BEFORE=$(caption)

keys ctrl+shift+p
SETTINGS_WIN=$(wait_window 10 '^公開の設定$') || die "publish: the first Ctrl+Shift+P did not open 公開の設定"
pass "publish: the first use opens 公開の設定"
# From the protocol (SFTP), Tab by Tab: server, port, user, password, key (automatic), folder,
# page name (offered: index.html for a document never saved), page type (UTF-8), address.
keys Tab; xdotool type --delay 30 -- "127.0.0.1"
keys Tab ctrl+a; xdotool type --delay 30 -- "$PUB_SSH_PORT"
keys Tab; xdotool type --delay 30 -- "$PUB_USER"
keys Tab; xdotool type --delay 30 -- "$PUB_PASSWORD"
keys Tab Tab; xdotool type --delay 30 -- "site"
keys Tab Tab Tab; xdotool type --delay 30 -- "$PUB_ADDRESS"
screenshot "$E2E_WORK/publish-settings.png" "$SETTINGS_WIN"
confirm_settings || die "publish: 公開の設定 did not take the site"
past_page_check check "publish: a page without a title is shown by the page check before anything goes up (publish-check.png)" \
    || die "publish: no page check before publishing"
check "publish: nothing is on the site while the page check asks" test ! -e "$PAGE"

key_box=$(expect_box '^サーバーの鍵の確認$' hostkey "publish: the unknown server key is asked about (its fingerprint: publish-hostkey.png)") \
    || die "publish: no question about the server's key"
close_box "$key_box" alt+y
done_box=$(expect_box '^公開$' published "publish: the success message shows (publish-published.png)") || die "publish: no success message"
close_box "$done_box" Escape

check "publish: the page is on the site" test -s "$PAGE"
check "publish: both pictures are on the site" test -s "$PUB_SITE/index_files/image1.png" -a -s "$PUB_SITE/index_files/image2.png"
check "publish: the server's key was added to known_hosts" grep -q "$PUB_SSH_PORT" "$APP_HOME/.ssh/known_hosts"
check_eq "publish: the caption stays" "$CAPTION_BEFORE" "$(caption)"
# A title, so that the page check has nothing to say until the big picture below.
press_strip pageTB 1
answer_text_prompt "ページタイトル" "公開テスト" || die "publish: the title prompt did not take the title"
check "publish: the site is in the settings file" grep -q "^HOST=127.0.0.1" "$SETTINGS_FILE"
check "publish: the password is not in the settings file" sh -c "! grep -qF -- 'word\"1' '$SETTINGS_FILE'"
if ensure_node_modules publish; then
    record_lines "$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 120 \
        node published.mjs "$URL" "公開テスト" 2 "$E2E_WORK/publish-chromium.png" "publish: Chromium at the address")"
fi

# --- the editor again, one picture fewer: the keyring gives the password, the picture no longer
# used goes from the site and a foreign file beside it stays -----------------------------------
keys ctrl+s
answer_file_dialog "$P/doc.tvd" || die "publish: the document could not be saved"
app_stop
APP_SAME_HOME=1 app_start "" "$P/doc.tvd"
wait_main 25 '.' || die "publish: the editor did not start again"
echo "mine" >"$PUB_SITE/index_files/mine.txt"
keys ctrl+End BackSpace # the green picture, the last thing in the document
keys ctrl+shift+p
done_box=$(expect_box '^公開$' republished "publish: after a restart the keyring gives the password (nothing asked)") \
    && close_box "$done_box" Escape
check "publish: the picture no longer used is removed from the site" test ! -e "$PUB_SITE/index_files/image2.png"
check "publish: the picture still used stays" test -s "$PUB_SITE/index_files/image1.png"
check "publish: a foreign file beside them stays" test -s "$PUB_SITE/index_files/mine.txt"
record_lines "$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 120 \
    node published.mjs "$URL" "公開テスト" 1 "$E2E_WORK/publish-chromium-2.png" "publish: Chromium after the second publish")"
keys End Return; type_text "changed" # ASCII: the X server's few spare key codes may be taken by earlier scripts
GOOD=$(page_sum)

# --- failures: each leaves the old page as it was, and says why ------------------------------
open_settings && field alt+w "wrong" && confirm_settings || die "publish: 公開の設定 (right button) failed"
pass "publish: the right mouse button on 公開 opens 公開の設定"
keys ctrl+shift+p
box=$(expect_box '^Tolva Beginner$' wrong-password "publish: a wrong password shows its message (publish-wrong-password.png)") \
    && close_box "$box" Return
pw=$(wait_window 20 '^パスワード$') && pass "publish: the password is asked again" && close_box "$pw" Escape
check_eq "publish: a wrong password leaves the old page" "$GOOD" "$(page_sum)"
open_settings && field alt+w "$PUB_PASSWORD" && confirm_settings

change_ssh_host_key || die "publish: sshd did not restart with a new key"
keys ctrl+shift+p
box=$(expect_box '^Tolva Beginner$' changed-key "publish: a changed server key shows its message (publish-changed-key.png)") \
    && close_box "$box" Return
check_eq "publish: a changed key leaves the old page" "$GOOD" "$(page_sum)"
rm -f "$APP_HOME/.ssh/known_hosts" # the user learnt that the server's key was changed on purpose

open_settings && keys alt+p Down && field alt+o "$PUB_FTPS_UNTRUSTED_PORT" && confirm_settings
keys ctrl+shift+p
box=$(expect_box '^Tolva Beginner$' untrusted "publish: an untrusted certificate shows its message (publish-untrusted.png)") && close_box "$box" Return
check_eq "publish: an untrusted certificate leaves the old page" "$GOOD" "$(page_sum)"

start_slow_relay || die "publish: the slow relay did not start"
open_settings && keys alt+p Up && field alt+o "$PUB_SLOW_PORT" && confirm_settings
keys End Return ctrl+shift+i
answer_file_dialog "$P/noise.png" && answer_text_prompt "画像" "" || die "publish: the big picture did not go in"
keys ctrl+shift+p
past_page_check check-big "publish: the page check shows the big picture without a description" \
    || die "publish: no page check for the big picture"
key_box=$(wait_window 60 '^サーバーの鍵の確認$') && close_box "$key_box" alt+y
progress=$(wait_window 30 '^公開しています$') || fail "publish: no progress dialog"
sleep 4 # some 1.4 MB at 64 KiB/s: well under way
screenshot "$E2E_WORK/publish-progress.png"
kill_sshd
box=$(expect_box '^Tolva Beginner$' killed "publish: a server killed mid-upload shows its message (publish-killed.png)") \
    && close_box "$box" Return
check_eq "publish: a killed server leaves the old page" "$GOOD" "$(page_sum)"

start_sshd || die "publish: sshd did not start again"
keys ctrl+shift+p
past_page_check check-cancel "publish: the page check again before the publish that is cancelled" \
    || die "publish: no page check before the cancel"
progress=$(wait_window 60 '^公開しています$') || fail "publish: no progress dialog for the cancel"
sleep 3
xdotool windowactivate --sync "$progress" 2>/dev/null; keys Escape
wait_gone 30 "$progress" || fail "publish: the progress dialog stayed after 中止"
sleep 2
screenshot "$E2E_WORK/publish-cancelled.png"
check "publish: a cancel shows no error box" sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^Tolva Beginner$' | grep -vx '$MAIN_WIN')\" ]"
check_eq "publish: a cancel leaves the old page" "$GOOD" "$(page_sum)"

# --- the Shift_JIS page on a host that declares UTF-8 ----------------------------------------
keys BackSpace # the big picture
open_settings && field alt+o "$PUB_SSH_PORT" && keys alt+t Down && confirm_settings
keys ctrl+shift+p
key_box=$(wait_window 60 '^サーバーの鍵の確認$') && close_box "$key_box" alt+y
box=$(expect_box '^Tolva Beginner$' garbled "publish: the Shift_JIS page on the UTF-8 host brings the mismatch question (publish-garbled.png)") \
    && close_box "$box" Return
done_box=$(expect_box '^公開$' utf8-again "publish: the UTF-8 page published instead") && close_box "$done_box" Escape
check "publish: the page on the site is now UTF-8" grep -qi 'charset="\?utf-8' "$PAGE"
check "publish: the UTF-8 type is remembered" grep -qi '^TYPE=utf-8' "$SETTINGS_FILE"
check "publish: the password never reached the settings file" sh -c "! grep -qF -- 'word\"1' '$SETTINGS_FILE'"
check "publish: the editor is still running" app_alive
app_stop
