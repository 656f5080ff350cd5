#!/usr/bin/env bash
# The font option dialog from the keyboard: Ctrl+D opens it on a selected word, Space on the colour
# button opens the chooser, and once the chooser closes the dialog is active again with the focus
# on its colour button, so Return presses OK there (the word turns red and is not replaced by a
# line break in the text). Escape closes the dialog like キャンセル and changes nothing.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

APP_HOME_FOLDERS=Documents
app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"

type_text "first word"
keys shift+ctrl+Left                           # "word" selected

# font_dialog: opens the dialog with Ctrl+D and prints its window id.
font_dialog() {
    local dlg
    keys ctrl+d
    dlg=$(wait_dialog 10) || return 1
    [ "$(xdotool getwindowname "$dlg")" = "Font Option" ] || { note "dialog '$(xdotool getwindowname "$dlg")'"; return 1; }
    echo "$dlg"
}

DLG=$(font_dialog) || die "font dialog: not opened by Ctrl+D"
keys space                                     # the colour button has the focus: the chooser
KNOWN_DIALOGS=$DLG answer_color_dialog "#FF0000" || die "colour chooser: not answered"
poll 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $DLG ]"
check_eq "font dialog: active again once the chooser closed" "$DLG" "$(xdotool getactivewindow)"
keys Return
check "font dialog: Return after the chooser pressed OK" wait_gone 5 "$DLG"

DLG=$(font_dialog) || die "font dialog: not opened again"
keys Tab space                                 # from the colour button: the size list, opened by Space
keys Escape                                    # closes the list
keys Escape                                    # closes the dialog
check "font dialog: Escape closes it" wait_gone 5 "$DLG"

keys ctrl+shift+h
check "export: path typed into the save dialog" answer_file_dialog "$APP_HOME/Documents/keys.htm"
poll 5 test -s "$APP_HOME/Documents/keys.htm"
PAGE=$(iconv -f CP932 -t UTF-8 "$APP_HOME/Documents/keys.htm" 2>/dev/null)
check "font dialog: Return pressed OK: every letter of the word is red" \
    perl -e 'my $b = join "", <STDIN>; for my $c ("w", "o", "r", "d") {
               exit 1 unless $b =~ /<FONT COLOR=#FF0000>(<FONT [^>]*>)*\Q$c\E</ } exit 0' <<<"$PAGE"
check "font dialog: no key meant for it reached the text (one line, the word kept)" \
    sh -c '! grep -q "<BR>"' <<<"$PAGE"
check "editor still running" app_alive
