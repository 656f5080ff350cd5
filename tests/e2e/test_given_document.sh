#!/usr/bin/env bash
# A document named on the command line (as the file manager passes it) opens once the splash has
# gone, a relative name taken from where the editor was started; one that cannot be read leaves a
# new document and a message. Closing the window with unsaved work leaves a recovery copy.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'app_stop' EXIT

DOCS="$E2E_WORK/given"
mkdir -p "$DOCS"
printf ' 65280 \r\nGiven\r\n' >"$DOCS/doc.tvd"
printf '{\\rtf1\\ansi Hello given\\par}\r\n' >"$DOCS/doc.tolva"

cd "$E2E_WORK" || die "scratch folder"
app_start "" given/doc
wait_main 25 "^$DOCS/doc\$" || die "given document: main window captioned with its stem"
pass "given document: opens with its stem as the caption"
press_strip mainTB 2
answer_file_dialog "$DOCS/copy.tvd"
poll 5 test -s "$DOCS/copy.tolva"
check_eq "given document: its title and colour are the window's" "$(od -c "$DOCS/doc.tvd")" "$(od -c "$DOCS/copy.tvd" 2>&1)"
check "given document: its text is the window's" grep -q "Hello given" "$DOCS/copy.tolva"

# A pair whose rich text is past the reading budget (12.5 million characters): Open refuses it
# with a message, and the window keeps its document, caption and name; nothing is written.
big_text() { printf '{\\rtf1\\ansi '; head -c 12500000 /dev/zero | tr '\0' a; printf '}'; }
printf ' 255 \r\nBig\r\n' >"$DOCS/big.tvd"
big_text >"$DOCS/big.tolva"
big_sum=$(md5sum "$DOCS/big.tvd" "$DOCS/big.tolva")
keys ctrl+o
answer_file_dialog "$DOCS/big.tvd"
if dlg=$(wait_dialog 30); then
    pass "unreadable pair: a message shows"
    keys Return
    wait_gone 5 "$dlg"
else
    fail "unreadable pair: a message shows"
fi
check_eq "unreadable pair: the caption stays" "$DOCS/copy" "$(caption)"
press_strip mainTB 2
answer_file_dialog "$DOCS/copy2.tvd"
poll 5 test -s "$DOCS/copy2.tolva"
check "unreadable pair: the window's text stays" grep -q "Hello given" "$DOCS/copy2.tolva"
check_eq "unreadable pair: the window's title and colour stay" "$(od -c "$DOCS/doc.tvd")" "$(od -c "$DOCS/copy2.tvd" 2>&1)"
check_eq "unreadable pair: its files are unchanged" "$big_sum" "$(md5sum "$DOCS/big.tvd" "$DOCS/big.tolva")"

# Typed after the save, then the window closed: the work is copied before it goes.
type_text "more"
keys alt+F4
poll 10 sh -c "! kill -0 $APP_PID" || fail "closing the main window ends the program"
copies=$(ls "$APP_HOME/.local/share/tolva/recovery/"*.tolva 2>/dev/null | wc -l)
check_eq "closing with unsaved work: one recovery copy" 1 "$copies"
check "recovery copy: holds what was typed" grep -q "more" "$APP_HOME"/.local/share/tolva/recovery/*.tolva
app_stop

app_start "" "$DOCS/absent"
wait_main 25 || die "absent document: main window"
if dlg=$(wait_dialog 10); then
    pass "absent document: a message shows"
    read -r dx dy < <(inner_origin "$dlg"); read -r dw dh < <(window_size "$dlg")
    read -r mw mh < <(window_size "$MAIN_WIN")
    off_x=$(( dx + dw / 2 - MAIN_X - mw / 2 )); off_y=$(( dy + dh / 2 - MAIN_Y - mh / 2 ))
    check "absent document: the message is centred over the main window (off by $off_x, $off_y)" \
        test "${off_x#-}" -le 60 -a "${off_y#-}" -le 60
    keys Return
    check "absent document: the message closes" wait_gone 5 "$dlg"
else
    fail "absent document: a message shows"
fi
check_eq "absent document: a new document, caption unchanged" "Tolva Beginner" "$(caption)"
app_stop

# The same pair named on the command line: refused with a message, a new document.
app_start "" "$DOCS/big.tvd"
wait_main 25 || die "unreadable given document: main window"
if dlg=$(wait_dialog 30); then
    pass "unreadable given document: a message shows"
    keys Return
    wait_gone 5 "$dlg"
else
    fail "unreadable given document: a message shows"
fi
check_eq "unreadable given document: a new document, caption unchanged" "Tolva Beginner" "$(caption)"
check_eq "unreadable given document: its files are unchanged" "$big_sum" "$(md5sum "$DOCS/big.tvd" "$DOCS/big.tolva")"
check "editor still running" app_alive
