#!/usr/bin/env bash
# The editor with Orca: what the screen reader says as a user moves through the strips with F6 and
# through a document with the arrows. Orca runs on the session's accessibility bus with its speech
# logged and no speech server (orca_logged.py); each step presses keys and reads what Orca said
# since, waiting for the words expected.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session "orca"
command -v orca >/dev/null || skip "orca: orca is missing (apt-get install orca)"

# ab, the struck cd, the link "ef", a picture described 赤い花 and one without a description.
DOCS="$E2E_WORK/reader"
reader_document "$DOCS"

SPOKEN="$E2E_WORK/orca.out"
ORCA_HOME="$E2E_WORK/orca-home"; mkdir -p "$ORCA_HOME"
HOME="$ORCA_HOME" XDG_DATA_HOME="$ORCA_HOME/data" XDG_CONFIG_HOME="$ORCA_HOME/config" \
    /usr/bin/python3 "$E2E_DIR/orca_logged.py" "$SPOKEN" >"$E2E_WORK/orca.log" 2>&1 &
ORCA_PID=$!
# Orca first, while the editor's events still wake its main loop: idle, it may run its SIGTERM
# handler late or never, so after 10 s it is killed.
stop_orca() {
    kill "$ORCA_PID" 2>/dev/null
    poll 10 sh -c "! kill -0 $ORCA_PID" || kill -9 "$ORCA_PID" 2>/dev/null
    wait "$ORCA_PID" 2>/dev/null
}
trap 'stop_orca; app_stop; kill $LAUNCHER_PID $DBUS_SESSION_BUS_PID 2>/dev/null' EXIT
poll 60 grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$SPOKEN" || die "orca: Orca did not start ($(tail -1 "$E2E_WORK/orca.log"))"

# said WORDS KEY...: presses the keys and prints what Orca said since, one utterance a line, once
# the words came (or after 20 s); a second more is given for what follows them.
spoken_since() { tail -n +"$((MARK + 1))" "$SPOKEN" | grep -a "SPEECH OUTPUT: " | sed "s/^.*SPEECH OUTPUT: '//; s/' *[{[].*\$//; s/ *\$//"; }
heard() { spoken_since | grep -qxF -- "$1"; }
said() {
    local words=$1; shift
    MARK=$(wc -l <"$SPOKEN")
    xdotool key --delay 300 "$@"
    poll 20 heard "$words"
    sleep 1
    spoken_since
}

app_start "" "$DOCS/doc"
wait_main 25 "^$DOCS/doc\$" || die "orca: the document did not open"
poll 20 grep -q "SPEECH OUTPUT: '本文 text.'" "$SPOKEN" || die "orca: the text was not announced on start"

F6=$(said "新規作成 push button." F6)
printf '%s\n' "$F6" >"$E2E_WORK/f6.txt"
check_eq "orca: F6 says the strip's name and its current button with its help" \
    "ファイル tool bar|新規作成 push button.|新しい文章を作成します." "$(grep -v '^left\|^F6' <<<"$F6" | paste -sd'|')"
check_eq "orca: F6 again, the next strip" "文字 tool bar|太字 push button.|選択されている部分を太字にします." \
    "$(said "太字 push button." F6 | grep -v '^F6' | paste -sd'|')"
check "orca: Escape goes back to the text" grep -qx '本文 text.' < <(said "本文 text." Escape)

# Through the document character by character: the link's letters, each picture as its description.
said "a" End Home >/dev/null # the text opened with the caret at its start: End, and back
check_eq "orca: the arrow reads the link's letter" "e" "$(said "e" Right Right Right Right | tail -1)"
check_eq "orca: the arrow onto the described picture reads its description" "赤い花" "$(said "赤い花" Right Right | tail -1)"
check_eq "orca: onto the picture without one, 画像" "画像" "$(said "画像" Right | tail -1)"
check "editor still running with Orca" app_alive
