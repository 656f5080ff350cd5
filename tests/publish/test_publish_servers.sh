#!/usr/bin/env bash
# tolva-convert --publish against real servers on 127.0.0.1 (servers.sh): SFTP with password from
# GNOME Keyring and with an SSH key, FTPS, and the faults a user meets: a Shift_JIS page on a host
# that declares UTF-8, a wrong password, an unknown and a changed host key, an untrusted
# certificate, the server killed mid-upload. Each failure must leave the old page as it was.
# Usage: test_publish_servers.sh TOLVA-CONVERT MAKE-PHOTO-DOCUMENT   (as root; 77 = skipped)
set -u
CONVERT=$1
MAKE_DOCUMENT=$2
if [ "$(id -u)" != 0 ] || [ ! -x /usr/sbin/sshd ] || [ ! -x /usr/sbin/vsftpd ] || ! /usr/bin/python3 -c 'import pyftpdlib, OpenSSL' 2>/dev/null \
  || ! command -v gnome-keyring-daemon >/dev/null || ! command -v dbus-daemon >/dev/null; then
  echo "skipped: needs root, sshd, vsftpd, pyftpdlib with pyOpenSSL, gnome-keyring and dbus" >&2
  exit 77
fi

work=$(mktemp -d /tmp/tolva-publish-test.XXXXXX)
chmod 755 "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME/.ssh" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
PUB_DIR=$work/servers
mkdir -p "$PUB_DIR"
source "$(dirname "$0")/servers.sh"
trap 'stop_all; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
settings_file=$XDG_CONFIG_HOME/TOLVA/TOLVA.ini

# site PROTOCOL PORT TYPE [KEY]: the settings file's section PUBLISH, as an administrator writes it.
site() {
  mkdir -p "$(dirname "$settings_file")"
  cat >"$settings_file" <<INI
[PUBLISH]
PROTOCOL=$1
HOST=127.0.0.1
PORT=$2
USER=$PUB_USER
FOLDER=site
NAME=index
ADDRESS=$PUB_ADDRESS
TYPE=$3
KEY=${4:-}
INI
}

# publish DOCUMENT: runs the command (bounded), its exit status in $rc, its standard error in $err.
publish() {
  timeout 150 "$CONVERT" --publish "$1" 2>"$work/err"
  rc=$?
  err=$(cat "$work/err")
}

expect() { # expect STATUS WORDS WHAT
  [ "$rc" = "$1" ] || fail "$3: exit $rc, expected $1: $err"
  [ -z "$2" ] || grep -q -- "$2" "$work/err" || fail "$3: no \"$2\" in: $err"
}

page_sum() { sha256sum "$PUB_SITE/$1" 2>/dev/null | cut -d' ' -f1; }

trust_sshd() { pub_known_hosts_line >"$HOME/.ssh/known_hosts"; echo "[127.0.0.1]:$PUB_SLOW_PORT $(cut -d' ' -f1,2 "$PUB_DIR/ssh/host_ed25519.pub")" >>"$HOME/.ssh/known_hosts"; }

start_sshd && start_http && start_keyring && start_ftp && start_ftps && start_ftps_untrusted && start_slow_relay 65536 \
  || { echo "FAIL: the servers did not start" >&2; exit 1; }
trust_sshd

"$MAKE_DOCUMENT" "$work/two" 2 64 "二枚の写真のページです。" && "$MAKE_DOCUMENT" "$work/one" 1 64 "一枚になりました。" \
  && "$MAKE_DOCUMENT" "$work/big" 3 1200 "大きな写真です。" || { echo "FAIL: no documents" >&2; exit 1; }

# SFTP with the password from the keyring: the page and both pictures there, as sent.
site sftp "$PUB_SSH_PORT" utf-8
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password || fail "--set-password did not store the password"
publish "$work/two.tvd"
expect 0 "$PUB_ADDRESS" "sftp publish"
[ -f "$PUB_SITE/index.html" ] && grep -q "二枚の写真" "$PUB_SITE/index.html" || fail "sftp publish: the page is not there"
[ "$(ls "$PUB_SITE/index_files" 2>/dev/null | wc -l)" = 2 ] || fail "sftp publish: not two pictures: $(ls "$PUB_SITE/index_files")"
grep -rqi "$PUB_PASSWORD" "$settings_file" && fail "the password is in the settings file"
ls -a "$PUB_SITE" | grep -q publishing && fail "a temporary page was left on the server"

# Again with one picture: the dropped one goes, a file of the user's beside it stays.
echo "mine" >"$PUB_SITE/index_files/mine.png"
publish "$work/one.tvd"
expect 0 "" "sftp publish again"
grep -q "一枚になりました" "$PUB_SITE/index.html" || fail "publish again: the page was not replaced"
[ "$(ls "$PUB_SITE/index_files" | sort | tr '\n' ' ')" = "image1.jpg mine.png " ] \
  || fail "publish again: pictures left: $(ls "$PUB_SITE/index_files")"
ls -a "$PUB_SITE" | grep -q -E '\.(publishing|previous)$' && fail "publish again: the old page or a temporary was left: $(ls -a "$PUB_SITE")"

# The SSH key instead of a password (no secret store answers).
site sftp "$PUB_SSH_PORT" utf-8 "$PUB_DIR/client/id_ed25519"
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus publish "$work/two.tvd"
expect 0 "" "sftp with a key"
grep -q "二枚の写真" "$PUB_SITE/index.html" || fail "sftp with a key: the page was not replaced"

# A Shift_JIS page on a host that declares UTF-8: published, the check says it is garbled.
site sftp "$PUB_SSH_PORT" shift_jis
publish "$work/one.tvd"
expect 3 "文字化け" "Shift_JIS on a UTF-8 host"
[ -f "$PUB_SITE/index.htm" ] || fail "Shift_JIS on a UTF-8 host: the page was not put up"

old=$(page_sum index.html)
site sftp "$PUB_SSH_PORT" utf-8
# A wrong password: refused, the old page stands.
printf 'wrong\n' | "$CONVERT" --set-password
publish "$work/one.tvd"
expect 1 "ログインを断られました" "wrong password"
[ "$(page_sum index.html)" = "$old" ] || fail "wrong password: the old page changed"
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password

# A pictures' folder the user may not write to: refused as permission denied, the old page stands.
chown -R root:root "$PUB_SITE/index_files" && chmod -R go-w "$PUB_SITE/index_files"
publish "$work/two.tvd"
expect 1 "権限がありません" "folder not writable"
[ "$(page_sum index.html)" = "$old" ] || fail "folder not writable: the old page changed"
chown -R "$PUB_USER" "$PUB_SITE/index_files"

# An unknown host key (no known_hosts yet, as on a beginner's first publish): refused with its
# fingerprint, nothing added.
rm -f "$HOME/.ssh/known_hosts"
publish "$work/one.tvd"
fingerprint=$(ssh-keygen -lf "$PUB_DIR/ssh/host_ed25519.pub" | cut -d' ' -f2)
expect 1 "$fingerprint" "unknown host key"
[ -s "$HOME/.ssh/known_hosts" ] && fail "unknown host key: it was added to known_hosts"
: >"$HOME/.ssh/known_hosts"
publish "$work/one.tvd"
expect 1 "$fingerprint" "unknown host key, empty known_hosts"
[ "$(page_sum index.html)" = "$old" ] || fail "unknown host key: the old page changed"

# A changed host key: refused, the old page stands.
trust_sshd
change_ssh_host_key || fail "sshd did not restart"
publish "$work/one.tvd"
expect 1 "鍵が前回と違います" "changed host key"
[ "$(page_sum index.html)" = "$old" ] || fail "changed host key: the old page changed"
trust_sshd

# FTPS with a certificate from a CA in the system's store: published.
site ftps "$PUB_FTPS_PORT" utf-8
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password
publish "$work/one.tvd"
expect 0 "" "ftps"
grep -q "一枚になりました" "$PUB_SITE/index.html" || fail "ftps: the page was not replaced"
old=$(page_sum index.html)

# Plain FTP (the password readable on the way, but it works).
site ftp "$PUB_FTP_PORT" utf-8
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password
publish "$work/two.tvd"
expect 0 "" "ftp"
ls -a "$PUB_SITE" | grep -q -E '\.(publishing|previous)$' && fail "ftp: a temporary was left: $(ls -a "$PUB_SITE")"
grep -q "二枚の写真" "$PUB_SITE/index.html" || fail "ftp: the page was not replaced"
old=$(page_sum index.html)

# FTPS with an untrusted certificate: refused, the old page stands.
site ftps "$PUB_FTPS_UNTRUSTED_PORT" utf-8
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password
publish "$work/two.tvd"
expect 1 "証明書を信頼できない" "untrusted certificate"
[ "$(page_sum index.html)" = "$old" ] || fail "untrusted certificate: the old page changed"

old_picture=$(sha256sum <"$PUB_SITE/index_files/image1.jpg")

# Interrupted (Ctrl+C, or TERM from a script) while the pictures go up through the slow relay:
# cancelled, the old page stands, no temporary is left.
site sftp "$PUB_SLOW_PORT" utf-8
printf '%s\n' "$PUB_PASSWORD" | "$CONVERT" --set-password
"$CONVERT" --publish "$work/big.tvd" 2>"$work/err" &
convert_pid=$!
for i in $(seq 1 300); do
  grep -q "publishing index_files/image1.jpg: [1-9]" "$work/err" 2>/dev/null && break
  sleep 0.1
done
kill -INT "$convert_pid"
wait "$convert_pid"
rc=$?
err=$(cat "$work/err")
expect 1 "中止しました" "interrupted"
[ "$(page_sum index.html)" = "$old" ] || fail "interrupted: the old page changed"
[ "$(sha256sum <"$PUB_SITE/index_files/image1.jpg")" = "$old_picture" ] || fail "interrupted: the old page's picture changed"
ls -a "$PUB_SITE/index_files" | grep -q -E '\.(publishing|previous)$' && fail "interrupted: a temporary picture was left"
ls -a "$PUB_SITE" | grep -q -E '\.(publishing|previous)$' && fail "interrupted: a temporary was left"

# The server killed while the pictures go up (through the slow relay): the old page stands.
timeout 150 "$CONVERT" --publish "$work/big.tvd" 2>"$work/err" &
convert_pid=$!
for i in $(seq 1 300); do
  grep -q "publishing index_files/image1.jpg: [1-9]" "$work/err" 2>/dev/null && break
  sleep 0.1
done
kill_sshd
wait "$convert_pid"
rc=$?
err=$(cat "$work/err")
expect 1 "接続が切れました" "server killed mid-upload"
[ "$(page_sum index.html)" = "$old" ] || fail "server killed mid-upload: the old page changed"
[ "$(sha256sum <"$PUB_SITE/index_files/image1.jpg")" = "$old_picture" ] || fail "server killed mid-upload: the old page's picture changed"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "publish against the local servers: all checks passed"
