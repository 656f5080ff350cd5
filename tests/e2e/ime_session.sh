# The parts that the input method tests share: a home of their own (owned by nobody under root,
# since Mozc's server refuses root), the session's processes stopped by that home, and the road
# that types "nihongo" into bold text and checks the exported page.
# Sourced after lib.sh and page.sh; expects skip() from the test.

# Every process of the session carries the run's own home: they are found by it, and only they
# are stopped.
session_pids() {
    local p
    for p in $(pgrep -u "$(stat -c %u "$IME_HOME")"); do
        grep -qzx "HOME=$IME_HOME" "/proc/$p/environ" 2>/dev/null && echo "$p"
    done
}
stop_session() {
    local pids; pids=$(session_pids)
    [ -z "$pids" ] || { kill $pids 2>/dev/null; sleep 0.5; kill -9 $(session_pids) 2>/dev/null; }
    rm -rf "$IME_HOME"
}

# ime_session_home: makes IME_HOME (stopped and removed at exit), as_user to run in it, DOCS, and
# a copy of the editor that the unprivileged user can run wherever the build lies.
ime_session_home() {
    IME_HOME=$(mktemp -d /tmp/tolva-ime.XXXXXX)
    trap stop_session EXIT
    chmod 755 "$IME_HOME"
    as_user() { "$@"; }
    if [ "$(id -u)" -eq 0 ]; then
        command -v setpriv >/dev/null || skip "input method: setpriv is missing to leave root (util-linux)"
        chown nobody:nogroup "$IME_HOME"
        as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
    fi
    DOCS="$IME_HOME/docs"
    cp "$E2E_BIN/tolva" "$IME_HOME/tolva" || die "input method: could not copy the editor"
}

# in_session COMMAND...: runs the command as the session's user on the session's D-Bus.
in_session() { as_user env DBUS_SESSION_BUS_ADDRESS="$(cat "$IME_HOME/bus")" "$@"; }

# ime_session_start NAME IM-MODULE SETUP: as the session's user, in a fresh environment, starts a
# D-Bus session, runs the SETUP commands (which start the input method; an `exit 2` there says why
# it cannot), then the editor with Qt's IM-MODULE. Skips, with the reason, when the session fails.
ime_session_start() {
    as_user env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$IME_HOME" bash -c '
        export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$HOME/run
        mkdir -p "$XDG_CONFIG_HOME/TOLVA" "$XDG_RUNTIME_DIR" "$HOME/docs"
        printf "[SETTING]\nHTML-TYPE=SHIFT_JIS\n" >"$XDG_CONFIG_HOME/TOLVA/TOLVA.ini"
        chmod 700 "$XDG_RUNTIME_DIR"
        eval "$(dbus-launch --sh-syntax)" || exit 1
        echo "$DBUS_SESSION_BUS_ADDRESS" >"$HOME/bus"
        eval "$2"
        LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_IM_MODULE=$3 QT_QPA_PLATFORM=xcb "$1" >"$HOME/tolva.log" 2>&1 </dev/null &
        echo $! >"$HOME/pid"
    ' sh "$IME_HOME/tolva" "$3" "$2" >"$E2E_WORK/ime-session.log" 2>&1
    case $? in
        0) ;;
        2) skip "$1: $(tail -1 "$E2E_WORK/ime-session.log")" ;;
        *) skip "$1: the session did not start ($(tail -2 "$E2E_WORK/ime-session.log" | tr '\n' ' '))" ;;
    esac
}

# ime_type_bold_nihongo NAME DIRECT-KEY: in the editor the session started, bold at the caret,
# "nihongo", Space, Return (the size label then on what the caret types); DIRECT-KEY
# back to direct input for the file name; the exported page must hold a bold 日本語.
ime_type_bold_nihongo() {
    local name=$1
    APP_HOME=$IME_HOME
    poll 5 test -s "$APP_HOME/pid" || die "$name: the editor did not start"
    APP_PID=$(cat "$APP_HOME/pid")
    APP_SHELL=
    wait_main 25 || die "main window: not shown"

    size_label() {
        screenshot "$E2E_WORK/label.png"
        convert "$E2E_WORK/label.png" -crop "45x21+$((MAIN_X + 64))+$((MAIN_Y + 36))" +repage -format '%#' info:
    }
    local label_start label_committed
    label_start=$(size_label)
    press_strip fontTB 0                       # bold at the caret, nothing selected
    xdotool key --delay 150 n i h o n g o
    sleep 1
    screenshot "$E2E_WORK/composing.png" "$MAIN_WIN"
    keys space
    sleep 0.5
    keys Return
    sleep 0.5
    screenshot "$E2E_WORK/committed.png" "$MAIN_WIN"
    # Taken once the candidate window, which covers the label while composing, has gone.
    label_committed=$(size_label)
    if [ "$label_committed" = "$label_start" ]; then
        pass "$name: after the composition the size label shows what the caret types"
    else
        fail "$name: after the composition the size label shows what the caret types"
    fi
    keys "$2"                                  # back to direct input for the file name
    sleep 0.5
    # The key toggles: when the input method took it while still busy with the commit, the file
    # name would be composed. A test that can ask the input method for direct input does so.
    ! declare -F ime_direct >/dev/null || ime_direct

    press_strip mainTB 3
    # The input method takes the dialog's field in hand while the first keys come, and passes keys
    # on later still while it follows the caret with its windows.
    DIALOG_SETTLE=1 DIALOG_TYPE_DELAY=120 check "export: path typed into the save dialog" answer_file_dialog "$DOCS/ime.htm"
    poll 5 test -s "$DOCS/ime.htm"
    BODY="<DIV ALIGN=LEFT><B>$(each_char "<FONT SIZE=2>" "</FONT>" "日本語")<FONT SIZE=2></FONT></B>"
    page_bytes "" "#FFFFFF" "$BODY" | to_cp932 >"$E2E_WORK/expected-ime.htm"
    if ! check_file "$name: nihongo, Space, Return put a bold 日本語 into the text" \
            "$DOCS/ime.htm" "$E2E_WORK/expected-ime.htm"; then
        note "screenshots composing.png and committed.png (E2E_KEEP=1); session: $(tail -3 "$E2E_WORK/ime-session.log")"
        note "files of the session: $(cd "$IME_HOME" && find . -name "*.htm*" | tr "\n" " ")"
    fi
    check "editor still running" app_alive
}

# Top-level windows that are shown, one "id x y width height" a line (the input method's candidate
# window is one of them: it belongs to the input method, not to the editor).
shown_toplevels() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
            /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /^  Width:/ {w=$NF} /^  Height:/ {h=$NF} /Map State: IsViewable/ {shown=1}
            END {if (shown) print id, x, y, w, h}'
    done
}

# ime_candidates_at_caret NAME DIRECT-KEY: with the input method in direct input, puts the caret
# well away from the window's corner (five lines down, after some text), switches to kana input
# with DIRECT-KEY, composes "nihongo" and converts it with Space. The window that the input method
# opened must lie within about one line under the composition, which is found on the screen as
# what the composition changed in the text. Escape takes the composition back.
ime_candidates_at_caret() {
    local name=$1 before after id x y w h
    local tries
    for tries in 1 2 3; do                     # a dialog left open by a failed step before
        [ -z "$(dialogs)" ] && break
        keys Escape
        sleep 0.5
    done
    [ -z "$(dialogs)" ] || { fail "$name: no dialog left open before the caret is placed"; return; }
    keys ctrl+End Return Return Return Return Return
    xdotool type --delay 60 "The caret is here: "
    keys "$2"
    sleep 1.5                                  # the input method passes keys on late under load
    before=$(shown_toplevels)
    screenshot "$E2E_WORK/caret-before.png"
    xdotool key --delay 150 n i h o n g o
    sleep 0.5
    keys space                                 # converts
    sleep 0.5
    keys space                                 # the next candidate, with the candidate list
    sleep 1.5
    screenshot "$E2E_WORK/caret-candidates.png"
    after=$(shown_toplevels)
    local candidate=""
    while read -r id x y w h; do
        [ -n "$id" ] && ! grep -q "^$id " <<<"$before" && [ "$w" -gt 20 ] && [ "$h" -gt 20 ] \
            && candidate="$x $y $w $h"
    done <<<"$after"
    keys Escape Escape
    keys "$2"
    if [ -z "$candidate" ]; then
        fail "$name: a candidate window opened on Space"
        note "windows before: $(tr '\n' ';' <<<"$before") after: $(tr '\n' ';' <<<"$after")"
        return
    fi
    read -r x y w h <<<"$candidate"
    # What the composition changed in the text, the candidate window and the strips left out.
    local surface_top=$((MAIN_Y + 62)) changed cl ct cw ch
    changed=$(convert "$E2E_WORK/caret-before.png" "$E2E_WORK/caret-candidates.png" -compose difference -composite \
        -fill black -draw "rectangle $x,$y $((x + w)),$((y + h))" \
        -draw "rectangle 0,0 10000,$surface_top" -threshold 12% -trim -format '%w %h %X %Y' info: 2>/dev/null)
    read -r cw ch cl ct <<<"${changed//+/}"
    if [ -z "$cw" ] || [ "$cw" -le 1 ] || [ "$ch" -le 1 ]; then
        fail "$name: the composition shows in the text"
        return
    fi
    local bottom=$((ct + ch))
    note "$name: composition ${cw}x$ch at $cl,$ct; candidate window ${w}x$h at $x,$y"
    # Under the composition (within one line of its bottom), and beside it horizontally.
    if [ "$y" -ge $((bottom - 4)) ] && [ "$y" -le $((bottom + ch + 4)) ] \
            && [ "$x" -ge $((cl - ch * 2)) ] && [ "$x" -le $((cl + cw + ch)) ]; then
        pass "$name: the candidate window opens under the composition at the caret"
    else
        fail "$name: the candidate window opens under the composition at the caret (composition ${cw}x$ch+$cl+$ct, window ${w}x$h+$x+$y)"
    fi
}
