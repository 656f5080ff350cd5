# The servers the publish tests talk to, all on 127.0.0.1: OpenSSH's sshd (password and key login
# for a test user), FTP (pyftpdlib) and FTPS (vsftpd: pyftpdlib's encrypted data connections break
# off libcurl 7.88's uploads; the certificate from a test CA that is added to the system's store
# while the servers run, and a second FTPS server with an untrusted one), an
# HTTP server over the remote folder that declares charset=utf-8, a slow relay in front of sshd (to
# stop the server mid-upload) and GNOME Keyring in a private D-Bus session.
#
# Source it as root (the test stage runs as root), with HOME already pointing at the test's own
# folder; set PUB_PORT_BASE to run beside another suite. Then:
#   start_sshd; start_ftp; start_ftps; start_ftps_untrusted; start_http [charset]; start_slow_relay
#   start_keyring (exports DBUS_SESSION_BUS_ADDRESS)
#   change_ssh_host_key; kill_sshd; stop_all (also on EXIT: trap stop_all EXIT)
# The remote folder is $PUB_SITE (FOLDER "site" below the test user's home, for SFTP and FTP alike),
# served at $PUB_ADDRESS.

PUB_PORT_BASE=${PUB_PORT_BASE:-22000}
PUB_SSH_PORT=$((PUB_PORT_BASE + 22))
PUB_SLOW_PORT=$((PUB_PORT_BASE + 23))
PUB_FTP_PORT=$((PUB_PORT_BASE + 21))
PUB_FTPS_PORT=$((PUB_PORT_BASE + 221))
PUB_FTPS_UNTRUSTED_PORT=$((PUB_PORT_BASE + 421))
PUB_HTTP_PORT=$((PUB_PORT_BASE + 80))
PUB_USER=${PUB_USER:-tolvapub$PUB_PORT_BASE}
PUB_PASSWORD=${PUB_PASSWORD:-'pass word"1'}
PUB_KEYRING_PASSWORD=${PUB_KEYRING_PASSWORD:-keyring}
if [ -z "${PUB_DIR:-}" ]; then
  PUB_DIR=$(mktemp -d /tmp/tolva-publish.XXXXXX)
fi
chmod 755 "$PUB_DIR"
PUB_HOME=$PUB_DIR/home
PUB_SITE=$PUB_HOME/site
PUB_ADDRESS=http://127.0.0.1:$PUB_HTTP_PORT/
PUB_CA_FILE=/usr/local/share/ca-certificates/tolva-publish-test-$PUB_PORT_BASE.crt
PUB_PYTHON=/usr/bin/python3
PUB_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

pub_log() { echo "servers: $*" >&2; }

# Waits (bounded) until something listens on the port.
pub_wait_port() {
  local port=$1 i
  for i in $(seq 1 150); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  pub_log "nothing listens on port $port"
  return 1
}

# Runs a server in the background and records its process id for stop_all.
pub_spawn() {
  local log=$1; shift
  "$@" >"$log" 2>&1 &
  echo $! >>"$PUB_DIR/pids"
}

pub_make_user() {
  mkdir -p "$PUB_SITE"
  if ! id "$PUB_USER" >/dev/null 2>&1; then
    useradd -M -d "$PUB_HOME" -s /bin/sh "$PUB_USER" || return 1
    echo "$PUB_USER" >"$PUB_DIR/created-user"
  else
    usermod -d "$PUB_HOME" "$PUB_USER" >/dev/null 2>&1 || true
  fi
  printf '%s:%s\n' "$PUB_USER" "$PUB_PASSWORD" | chpasswd || return 1
  chown -R "$PUB_USER" "$PUB_HOME"
}

# A key pair the test user logs in with: $PUB_DIR/client/id_ed25519.
pub_client_key() {
  mkdir -p "$PUB_DIR/client"
  [ -f "$PUB_DIR/client/id_ed25519" ] || ssh-keygen -q -t ed25519 -N '' -C tolva-test -f "$PUB_DIR/client/id_ed25519"
}

# The known_hosts line of the running sshd's host key.
pub_known_hosts_line() {
  echo "[127.0.0.1]:$PUB_SSH_PORT $(cut -d' ' -f1,2 "$PUB_DIR/ssh/host_ed25519.pub")"
}

pub_write_sshd_config() {
  cat >"$PUB_DIR/ssh/sshd_config" <<CONFIG
Port $PUB_SSH_PORT
ListenAddress 127.0.0.1
HostKey $PUB_DIR/ssh/host_ed25519
PidFile $PUB_DIR/ssh/sshd.pid
AuthorizedKeysFile $PUB_DIR/ssh/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin no
AllowUsers $PUB_USER
Subsystem sftp internal-sftp
LogLevel VERBOSE
CONFIG
}

start_sshd() {
  mkdir -p "$PUB_DIR/ssh" /run/sshd
  chmod 755 /run/sshd
  pub_make_user || return 1
  pub_client_key
  [ -f "$PUB_DIR/ssh/host_ed25519" ] || ssh-keygen -q -t ed25519 -N '' -f "$PUB_DIR/ssh/host_ed25519"
  cp "$PUB_DIR/client/id_ed25519.pub" "$PUB_DIR/ssh/authorized_keys"
  pub_write_sshd_config
  /usr/sbin/sshd -f "$PUB_DIR/ssh/sshd_config" -E "$PUB_DIR/ssh/sshd.log" || return 1
  pub_wait_port "$PUB_SSH_PORT"
}

pub_descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    pub_descendants "$child"
    echo "$child"
  done
}

# The sshd and every session it serves, killed at once (as a crash or power cut would).
kill_sshd() {
  local pid
  pid=$(cat "$PUB_DIR/ssh/sshd.pid" 2>/dev/null) || return 0
  kill -9 $(pub_descendants "$pid") "$pid" 2>/dev/null
  rm -f "$PUB_DIR/ssh/sshd.pid"
  local i
  for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

# The server now shows another host key, as a man in the middle would.
change_ssh_host_key() {
  kill_sshd
  rm -f "$PUB_DIR/ssh/host_ed25519" "$PUB_DIR/ssh/host_ed25519.pub"
  start_sshd
}

pub_make_certificates() {
  local d=$PUB_DIR/tls
  [ -f "$d/server.crt" ] && return 0
  mkdir -p "$d"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/ca.key" -out "$d/ca.crt" -days 2 \
    -subj "/CN=Tolva publish test CA" 2>/dev/null || return 1
  openssl req -newkey rsa:2048 -nodes -keyout "$d/server.key" -out "$d/server.csr" -subj "/CN=127.0.0.1" 2>/dev/null || return 1
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$d/ext"
  openssl x509 -req -in "$d/server.csr" -CA "$d/ca.crt" -CAkey "$d/ca.key" -CAcreateserial -out "$d/server.crt" \
    -days 2 -extfile "$d/ext" 2>/dev/null || return 1
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/untrusted.key" -out "$d/untrusted.crt" -days 2 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" 2>/dev/null
}

pub_trust_ca() {
  [ -f "$PUB_CA_FILE" ] && return 0
  cp "$PUB_DIR/tls/ca.crt" "$PUB_CA_FILE" && update-ca-certificates >/dev/null 2>&1
}

start_ftp() {
  pub_make_user || return 1
  # As the test user, as a host's server writes: its files are the user's, whatever protocol follows.
  pub_spawn "$PUB_DIR/ftp.log" setpriv --reuid "$PUB_USER" --regid "$(id -g "$PUB_USER")" --clear-groups "$PUB_PYTHON" "$PUB_SCRIPTS/ftpserver.py" --port "$PUB_FTP_PORT" --home "$PUB_HOME" \
    --user "$PUB_USER" --password "$PUB_PASSWORD"
  pub_wait_port "$PUB_FTP_PORT"
}

# pub_vsftpd NAME PORT CERT KEY: explicit FTPS (AUTH TLS, encrypted data) for the test user.
pub_vsftpd() {
  local name=$1 port=$2
  mkdir -p /var/run/vsftpd/empty
  cat >"$PUB_DIR/$name.conf" <<CONFIG
listen=YES
listen_address=127.0.0.1
listen_port=$port
listen_ipv6=NO
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
pam_service_name=vsftpd
ssl_enable=YES
rsa_cert_file=$3
rsa_private_key_file=$4
force_local_logins_ssl=YES
force_local_data_ssl=YES
require_ssl_reuse=NO
ssl_ciphers=HIGH
pasv_min_port=$((port + 100))
pasv_max_port=$((port + 120))
secure_chroot_dir=/var/run/vsftpd/empty
seccomp_sandbox=NO
vsftpd_log_file=$PUB_DIR/$name.log
CONFIG
  pub_spawn "$PUB_DIR/$name.out" /usr/sbin/vsftpd "$PUB_DIR/$name.conf"
  pub_wait_port "$port"
}

start_ftps() {
  pub_make_user || return 1
  pub_make_certificates && pub_trust_ca || return 1
  pub_vsftpd ftps "$PUB_FTPS_PORT" "$PUB_DIR/tls/server.crt" "$PUB_DIR/tls/server.key"
}

# FTPS with a certificate no CA in the system's store vouches for.
start_ftps_untrusted() {
  pub_make_user || return 1
  pub_make_certificates || return 1
  pub_vsftpd ftps-untrusted "$PUB_FTPS_UNTRUSTED_PORT" "$PUB_DIR/tls/untrusted.crt" "$PUB_DIR/tls/untrusted.key"
}

# start_http [charset]: the remote folder at $PUB_ADDRESS, pages declared in that charset (utf-8).
start_http() {
  mkdir -p "$PUB_SITE"
  pub_spawn "$PUB_DIR/http.log" "$PUB_PYTHON" "$PUB_SCRIPTS/httpserver.py" --port "$PUB_HTTP_PORT" --root "$PUB_SITE" \
    --charset "${1:-utf-8}"
  pub_wait_port "$PUB_HTTP_PORT"
}

# start_slow_relay [bytes per second]: $PUB_SLOW_PORT passes to sshd at that rate (64 KiB/s), so
# that kill_sshd can stop the server while an upload is under way.
start_slow_relay() {
  pub_spawn "$PUB_DIR/relay.log" "$PUB_PYTHON" "$PUB_SCRIPTS/slowproxy.py" --port "$PUB_SLOW_PORT" \
    --target "$PUB_SSH_PORT" --rate "${1:-65536}"
  pub_wait_port "$PUB_SLOW_PORT"
}

# A private session bus with GNOME Keyring's secret service, its login keyring unlocked (made in
# $HOME, which must be the test's own).
start_keyring() {
  if [ "$HOME" = "$(getent passwd "$(id -un)" | cut -d: -f6)" ]; then
    pub_log "start_keyring: point HOME at the test's own folder first"
    return 1
  fi
  local address
  address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>>"$PUB_DIR/pids") || return 1
  export DBUS_SESSION_BUS_ADDRESS=$address
  printf '%s' "$PUB_KEYRING_PASSWORD" >"$PUB_DIR/keyring-password"
  pub_spawn "$PUB_DIR/keyring.log" sh -c 'exec gnome-keyring-daemon --foreground --unlock --components=secrets <"$1"' \
    keyring "$PUB_DIR/keyring-password"
  local i
  for i in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && return 0
    sleep 0.1
  done
  pub_log "the secret service did not start"
  return 1
}

stop_all() {
  kill_sshd
  local pid
  if [ -f "$PUB_DIR/pids" ]; then
    for pid in $(cat "$PUB_DIR/pids"); do
      kill "$pid" 2>/dev/null
    done
    for pid in $(cat "$PUB_DIR/pids"); do
      local i
      for i in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null
    done
    rm -f "$PUB_DIR/pids"
  fi
  if [ -f "$PUB_CA_FILE" ]; then
    rm -f "$PUB_CA_FILE"
    update-ca-certificates --fresh >/dev/null 2>&1
  fi
  if [ -f "$PUB_DIR/created-user" ]; then
    userdel "$(cat "$PUB_DIR/created-user")" 2>/dev/null
    rm -f "$PUB_DIR/created-user"
  fi
  return 0
}
