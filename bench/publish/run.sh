#!/usr/bin/env bash
# Runs bench_publish against an SFTP server on this machine (tests/publish/servers.sh), as root.
# Usage: bench/publish/run.sh BUILD-DIR [benchmark options]
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD-DIR}" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tolva-publish-bench.XXXXXX)
chmod 755 "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME/.ssh"
export PUB_DIR=$work/servers PUB_PORT_BASE=${PUB_PORT_BASE:-25000}
mkdir -p "$PUB_DIR"
source "$here/../../tests/publish/servers.sh"
trap 'stop_all; rm -rf "$work"' EXIT
start_sshd
pub_known_hosts_line >"$HOME/.ssh/known_hosts"
PUBLISH_BENCH_PORT=$PUB_SSH_PORT PUBLISH_BENCH_USER=$PUB_USER PUBLISH_BENCH_PASSWORD=$PUB_PASSWORD \
  "$build/bin/bench_publish" "$@"
