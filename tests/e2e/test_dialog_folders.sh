#!/usr/bin/env bash
# Where the file dialogs open and what they say: Qt's own texts in Japanese; the first dialog
# opens in the Documents folder of the home, so a bare name lands there; a name in a folder that
# does not exist is refused by the save dialog; after a save into another folder the next dialogs
# open there.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

ELSEWHERE="$E2E_WORK/elsewhere"
mkdir -p "$ELSEWHERE"
APP_HOME_FOLDERS=Documents app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"
type_text "x"

# open_dialog STRIP INDEX: opens the dialog of that button; sets DLG to its window.
open_dialog() { press_strip "$1" "$2"; DLG=$(wait_dialog 10) || die "no dialog from $1 button $2"; }

open_dialog pageTB 0
check_eq "colour chooser: Qt's title in Japanese" "色を選択" "$(xdotool getwindowname "$DLG")"
keys Escape
wait_gone 5 "$DLG" || fail "colour chooser: Escape closes it"

open_dialog mainTB 2
check_eq "save dialog: Qt's title in Japanese" "名前を付けて保存" "$(xdotool getwindowname "$DLG")"
screenshot "$E2E_WORK/save-dialog.png" "$DLG"
keys ctrl+a
xdotool type --delay 20 -- "first"
keys Return
wait_gone 5 "$DLG" || fail "save dialog: a bare name is taken"
poll 5 test -s "$APP_HOME/Documents/first.tolva"
check "first save: a bare name lands in the Documents folder" test -s "$APP_HOME/Documents/first.tvd"
check_eq "first save: caption" "$APP_HOME/Documents/first" "$(caption)"

# A name in a folder that does not exist: the dialog stays open with a warning over it.
open_dialog mainTB 2
keys ctrl+a
xdotool type --delay 20 -- "$ELSEWHERE/missing/second"
keys Return
sleep 0.5
if [ "$(dialogs | wc -l)" -ge 2 ] && xwininfo -id "$DLG" | grep -q IsViewable; then
    pass "save dialog: a name in a missing folder is refused with a warning"
    screenshot "$E2E_WORK/missing-folder.png"
    keys Return
else
    fail "save dialog: a name in a missing folder is refused with a warning"
fi
check "save dialog: nothing written for the refused name" test ! -e "$ELSEWHERE/missing"
poll 3 sh -c "[ \$(xdotool search --onlyvisible --pid $APP_PID --name . | wc -l) -le 2 ]"
keys ctrl+a
xdotool type --delay 20 -- "$ELSEWHERE/second"
keys Return
wait_gone 5 "$DLG" || fail "save dialog: takes a corrected name"
poll 5 test -s "$ELSEWHERE/second.tolva"
check "save into another folder: written there" test -s "$ELSEWHERE/second.tvd"

# The next dialogs open where the last save went: bare names land beside it.
press_strip mainTB 3
answer_file_dialog "page"
poll 5 test -s "$ELSEWHERE/page.htm"
check "export after the save: a bare name lands in that folder" test -s "$ELSEWHERE/page.htm"
press_strip mainTB 1
answer_file_dialog "second.tvd"
poll 5 sh -c "[ \"\$(xdotool getwindowname $MAIN_WIN)\" = '$ELSEWHERE/second' ]"
check_eq "open after the save: a bare name opens from that folder" "$ELSEWHERE/second" "$(caption)"
check "editor still running" app_alive
