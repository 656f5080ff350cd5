#!/usr/bin/env bash
# What a beginner meets first, in the real window, read as a screen reader reads it (AT-SPI): the
# size label shows what the caret types (at start, right after Ctrl+Home and Ctrl+End); the font
# dialog's OK, with a colour and then twice unchanged, leaves the size; the picture dialog starts
# in Pictures; the export of a page with a picture names the page and its folder in the status
# line; a close over unsaved typing is offered at the next start (はい shows the text), and so is
# the work that New dropped before the next close, once.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session "first steps"

# said WHAT: the line of that kind (status, size, body, label) that the window says now.
said() { atspi read "$APP_PID" | sed -n "s/^$1 //p" | head -1; }
# said_like WHAT EXPECTED: waits a little for it (the reader sees the window a moment later).
said_like() { poll 5 sh -c "[ \"\$(timeout 60 /usr/bin/python3 '$E2E_DIR/atspi.py' read $APP_PID | sed -n 's/^$1 //p' | head -1)\" = '$2' ]"; }
check_said() { # NAME WHAT EXPECTED
    if said_like "$2" "$3"; then pass "$1"; else fail "$1"; note "expected: $3"; note "actual:   $(said "$2")"; fi
}

APP_HOME_FOLDERS="Documents Pictures"
app_start || die "first steps: editor not started"
wait_main 25 || die "first steps: main window"
convert -size 40x30 xc:red "$APP_HOME/Pictures/red.png"

# --- the size label --------------------------------------------------------------------------
check_said "size label at start: the size typed text gets (9 points: 2)" size 2
keys ctrl+bracketright ctrl+bracketright ctrl+bracketright ctrl+bracketright
type_text "big"
keys Return ctrl+bracketleft ctrl+bracketleft ctrl+bracketleft
type_text "京都"
check_said "size label: the second line's size while typing" size 3
keys ctrl+Home
check_said "size label: right after Ctrl+Home, the first line's size" size 6
keys ctrl+End
check_said "size label: right after Ctrl+End, the last line's size (not one key late)" size 3

# --- the font dialog ------------------------------------------------------------------------
keys shift+Home                            # 京都, size 3
font_ok() { # NAME [COLOUR]: the dialog from its button, a colour through 変更... if given, OK
    local dlg
    press_strip fontTB 4
    dlg=$(wait_window 10 '^Font Option$') || { fail "$1: the font dialog opens"; return 1; }
    if [ -n "${2:-}" ]; then
        keys space                         # the focus starts on 変更...
        answer_color_dialog "$2" || fail "$1: the colour chooser"
    fi
    atspi press "$APP_PID" OK || fail "$1: OK pressed"
    wait_gone 5 "$dlg" || fail "$1: the dialog closes on OK"
}
font_ok "font dialog, a colour" "#FF0000"
check_said "font dialog: OK with a colour keeps size 3" size 3
font_ok "font dialog, unchanged"
font_ok "font dialog, unchanged again"
check_said "font dialog: OK twice with nothing changed leaves size 3" size 3

# --- a picture, and the export ---------------------------------------------------------------
keys End Return
press_strip linkTB 2
check "picture dialog: starts in Pictures (a bare name found there)" answer_file_dialog "red.png"
check "picture dialog: the description prompt" answer_text_prompt "画像" "赤"
press_strip mainTB 3                       # the pointer stays on the button, as a user's does
check "export: path typed into the save dialog" answer_file_dialog "$APP_HOME/Documents/index.html"
poll 5 test -s "$APP_HOME/Documents/index.html"
check "export: the picture's folder beside the page" test -s "$APP_HOME/Documents/index_files/image1.png"
check_said "export: the status line names the page and its folder" status \
    "index.html と index_files フォルダを書き出しました。公開するときは両方をアップロードしてください。"
sleep 1
check_said "export: the message stays while the pointer rests" status \
    "index.html と index_files フォルダを書き出しました。公開するときは両方をアップロードしてください。"

# --- closed over unsaved work --------------------------------------------------------------
keys ctrl+n                                # the exported work was never saved: New keeps a copy
type_text "unsaved words"
keys alt+F4
poll 10 sh -c "! kill -0 $APP_PID" || fail "closing the main window ends the program"
APP_PID=

# offered DIALOG-TEXT BODY NAME [MORE-TEXT]: the restart offers a copy whose message holds the text
# (and MORE-TEXT); はい (Return) opens it, and the window then shows the body.
offered() {
    APP_SAME_HOME=1 app_start
    wait_main 25 || { fail "$3: main window after the restart"; return 1; }
    local dlg message
    dlg=$(wait_dialog 10) || { fail "$3: the offer shows"; return 1; }
    pass "$3: the offer shows"
    message=$(atspi read "$APP_PID" | sed -n 's/^label //p' | grep -F "$1")
    if [ -n "$message" ]; then pass "$3: the offer says how the work was left"
    else fail "$3: the offer says how the work was left"; note "labels: $(atspi read "$APP_PID" | grep '^label')"; fi
    [ -z "${4:-}" ] || check "$3: the offer says $4" grep -qF "$4" <<<"$message"
    keys Return                            # はい, the default
    wait_gone 5 "$dlg" || fail "$3: the offer closes on Return"
    check_said "$3: はい shows the text" body "$2"
}
offered "前回は文書を保存しないまま閉じました。" "unsaved words" "closed unsaved" \
    "ほかに 1 件のコピーがあり" # the exported page's work, which New dropped

# --- New over unsaved work, then the close ---------------------------------------------------
keys ctrl+End
type_text " and more"
keys ctrl+n
keys alt+F4
poll 10 sh -c "! kill -0 $APP_PID" || fail "closing the main window ends the program"
APP_PID=
offered "前回は保存していない文書を、新規作成か開くで閉じました。" "unsaved words and more" "replaced by New"

# Offered once: a close without changes leaves nothing more to offer.
keys alt+F4
poll 10 sh -c "! kill -0 $APP_PID" || fail "closing the main window ends the program"
APP_SAME_HOME=1 app_start
wait_main 25 || die "restart: main window"
sleep 2
check_eq "restart after a close without changes: nothing offered" "" "$(dialogs)"
check "editor still running" app_alive
