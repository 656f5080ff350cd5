#!/usr/bin/env bash
# Nothing typed is lost: the recovery copy follows the typing (a kill -9 after a pause of 5 s
# finds it there), the next start offers it and はい opens it; SIGTERM ends the program through its
# normal close, which writes the copy and marks it, so that the next start offers it too (いいえ
# leaves it, and the start after that offers nothing).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'app_stop' EXIT

copies_of() { ls "$APP_HOME/.local/share/tolva/recovery/"*.tolva 2>/dev/null; }
locks_of() { ls "$APP_HOME/.local/share/tolva/recovery/"*.lock 2>/dev/null; }
newest_copy() { ls -t "$APP_HOME/.local/share/tolva/recovery/"*.tvd 2>/dev/null | head -1; }

app_start
wait_main 25 || die "main window: not shown"
type_text "kept while typing"
sleep 5
check_eq "typing paused: one recovery copy" 1 "$(copies_of | wc -l)"
check "typing paused: the copy holds the text" grep -q "kept while typing" $(copies_of)
check_eq "typing paused: the session's lock beside it" 1 "$(locks_of | wc -l)"
copy=$(newest_copy)
kill -9 "$APP_PID"
poll 5 sh -c "! kill -0 $APP_PID" || fail "kill -9 ends the program"
check "after kill -9: the copy holds the text" grep -q "kept while typing" "${copy%.tvd}.tolva"

APP_SAME_HOME=1 app_start
wait_main 25 || die "restart: main window"
if dlg=$(wait_dialog 10); then
    pass "restart after kill -9: the offer shows"
    check_eq "the offer: titled as the program's messages" "Tolva Beginner" "$(xdotool getwindowname "$dlg")"
    keys Return # はい, the default
    check "the offer: closes on Return" wait_gone 5 "$dlg"
    check_eq "はい: the copy opens as Open would (caption)" "${copy%.tvd}" "$(caption)"
    press_strip mainTB 2
    answer_file_dialog "$E2E_WORK/recovered.tvd"
    poll 5 test -s "$E2E_WORK/recovered.tolva"
    check "はい: the window shows the text" grep -q "kept while typing" "$E2E_WORK/recovered.tolva"
else
    fail "restart after kill -9: the offer shows"
fi

# Saved above; typing again, then the signal that logout sends.
type_text "and more "
kill -TERM "$APP_PID"
if poll 10 sh -c "! kill -0 $APP_PID"; then
    pass "SIGTERM: the program ends"
    poll 2 test -s "$APP_HOME/status"
    check_eq "SIGTERM: through the normal close (exit status 0)" 0 "$(cat "$APP_HOME/status" 2>/dev/null)"
else
    fail "SIGTERM: the program ends"
fi
check "SIGTERM: the copy holds what was typed" grep -q "and more" "$(newest_copy | sed 's/\.tvd$/.tolva/')"
check_eq "SIGTERM: no lock left (a normal end)" "" "$(locks_of)"
check "SIGTERM: the copy is marked as closed unsaved" test -s "$(newest_copy).unsaved"
APP_PID=

APP_SAME_HOME=1 app_start
wait_main 25 || die "restart after SIGTERM: main window"
if dlg=$(wait_dialog 10); then
    pass "restart after SIGTERM over unsaved typing: the offer shows"
    keys Escape # いいえ
    check "the offer: いいえ on Escape" wait_gone 5 "$dlg"
    check_eq "いいえ: a new document" "Tolva Beginner" "$(caption)"
else
    fail "restart after SIGTERM over unsaved typing: the offer shows"
fi
keys alt+F4
poll 10 sh -c "! kill -0 $APP_PID" || fail "closing the main window ends the program"
APP_PID=

APP_SAME_HOME=1 app_start
wait_main 25 || die "restart after the answer: main window"
sleep 2
check_eq "restart after the answer: nothing offered again" "" "$(dialogs)"
check "editor still running" app_alive
