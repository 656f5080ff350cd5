#!/usr/bin/env bash
# A document of twenty photos, given on the command line: typing in bursts keeps one recovery copy
# whose rich text is the text alone, the photos kept once beside it. strace then kills the editor
# in the middle of a copy's write (at its third rename); the next start offers the copy, はい
# opens it with every photo, and 名前を付けて保存 writes them all into the pair again.
# e2e-timeout: 420
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'app_stop' EXIT

command -v strace >/dev/null || die "strace is missing (see scripts/deps.sh)"
DOCS="$E2E_WORK/photos"
mkdir -p "$DOCS"
"$E2E_BIN/make_photo_document" "$DOCS/photos" 20 1200 "写真の記録" >/dev/null || die "the photo document"
pair_bytes=$(( $(stat -c %s "$DOCS/photos.tvd") + $(stat -c %s "$DOCS/photos.tolva") ))

app_start "" "$DOCS/photos.tvd"
wait_main 60 "^$DOCS/photos\$" || die "the photo document: main window captioned with its stem"
RECOVERY="$APP_HOME/.local/share/tolva/recovery"
STORE="$RECOVERY/.pictures"
sleep 2

# Figures of the editor's own process: its main (editing) thread, all its threads, what it wrote.
ticks() { awk '{ print $14 + $15 }' "$1"; }
main_ticks() { ticks "/proc/$APP_PID/task/$APP_PID/stat"; }
all_ticks() { ticks "/proc/$APP_PID/stat"; }
written() { awk '/^write_bytes/ { print $2 }' "/proc/$APP_PID/io"; }
hz=$(getconf CLK_TCK)
main0=$(main_ticks) all0=$(all_ticks) written0=$(written) start=$(date +%s)
bursts=8
for i in $(seq "$bursts"); do
    type_text "burst$i "
    sleep 4 # past the pause after which a copy is written
done
# The copy after the last burst; on a busy machine the first copy's photos may hold it up a while.
poll 60 sh -c "grep -qs 'burst$bursts' '$RECOVERY'/*.tolva && [ \$(ls '$STORE' | wc -l) -ge 20 ]"
sleep 2
main1=$(main_ticks) all1=$(all_ticks) written1=$(written) end=$(date +%s)
copy=$(ls "$RECOVERY"/*.tvd 2>/dev/null | head -1)
check_eq "typing in bursts: one copy of the session" 1 "$(ls "$RECOVERY"/*.tvd 2>/dev/null | wc -l)"
check "the copy holds the last burst" grep -q "burst$bursts" "${copy%.tvd}.tolva"
check_eq "the store holds each of the 20 photos once" 20 "$(ls "$STORE" | wc -l)"
copy_text=$(stat -c %s "${copy%.tvd}.tolva")
check "the copy's rich text is its text alone ($copy_text bytes)" test "$copy_text" -lt 65536
folder_bytes=$(du -sb "$RECOVERY" | cut -f1)
check "the recovery folder ($folder_bytes bytes) holds less than the pair ($pair_bytes bytes)" \
    test "$folder_bytes" -lt "$pair_bytes"
note "$bursts bursts over $((end - start)) s: editing thread $(( (main1 - main0) * 1000 / hz )) ms CPU," \
     "all threads $(( (all1 - all0) * 1000 / hz )) ms, $(( (written1 - written0) / 1048576 )) MB written;" \
     "folder $((folder_bytes / 1048576)) MB beside a pair of $((pair_bytes / 1048576)) MB"

# The kill: strace attaches to every thread of the editor and kills it at the third rename that
# follows, inside the copy write the next burst starts (the list, the pair's intent, its header).
renames=rename,renameat,renameat2
strace -f -p "$APP_PID" -o /dev/null -e trace=$renames -e inject=$renames:signal=KILL:when=3 2>/dev/null &
STRACE=$!
sleep 2
type_text "killed "
if poll 30 sh -c "! kill -0 $APP_PID"; then
    pass "strace kills the editor while it writes the copy"
else
    fail "strace kills the editor while it writes the copy"
    kill "$STRACE" 2>/dev/null
fi
wait "$STRACE" 2>/dev/null
wait "$APP_SHELL" 2>/dev/null
APP_PID=

APP_SAME_HOME=1 app_start
wait_main 60 || die "restart: main window"
if dlg=$(wait_dialog 20); then
    pass "restart after the kill: the offer shows"
    keys Return # はい
    check "はい: the offer closes" wait_gone 60 "$dlg"
    poll 60 sh -c "xdotool getwindowname $MAIN_WIN | grep -q recovery"
    check_eq "はい: the copy opens (caption)" "${copy%.tvd}" "$(caption)"
    press_strip mainTB 2
    answer_file_dialog "$E2E_WORK/recovered.tvd"
    poll 60 test -s "$E2E_WORK/recovered.tolva"
    sleep 2
    check_eq "the recovered pair holds the 20 photos" 20 "$(grep -o 'jpegblip' "$E2E_WORK/recovered.tolva" | wc -l)"
    check "the recovered pair holds the text up to the last copy" grep -q "burst$bursts" "$E2E_WORK/recovered.tolva"
    # The same photos, byte for byte: the pair's hex is the original's.
    hex_of() { tr -d '\r\n' <"$1" | grep -o 'jpegblip[0-9a-f]*' | md5sum; }
    check_eq "the recovered photos are the original ones" "$(hex_of "$DOCS/photos.tolva")" "$(hex_of "$E2E_WORK/recovered.tolva")"
else
    fail "restart after the kill: the offer shows"
fi
check_eq "no temporary of a copy's write is left" "" \
    "$(ls -A "$RECOVERY" "$STORE" | grep -E '\.tolva-(saving|pending)$')"
check "editor still running" app_alive
