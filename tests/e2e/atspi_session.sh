# An accessibility session for the editor, as a desktop has one: a private D-Bus session bus, the
# AT-SPI bus on it (at-spi-bus-launcher --launch-immediately), the editor started with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, and `atspi` (atspi.py) to read and press what a screen
# reader finds. Sourced after lib.sh; `atspi_session LABEL` skips the script, with the reason,
# where a piece is missing, and stops the bus and the editor at the script's end.

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; exit 0; }

atspi() { timeout 60 /usr/bin/python3 "$E2E_DIR/atspi.py" "$@"; }

atspi_session() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    command -v dbus-launch >/dev/null || skip "$1: dbus-launch is missing (apt-get install dbus-x11)"
    [ -x "$launcher" ] || skip "$1: $launcher is missing (apt-get install at-spi2-core)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "$1: pyatspi is missing (apt-get install python3-pyatspi)"
    eval "$(dbus-launch --sh-syntax)" || die "$1: no session bus"
    export DBUS_SESSION_BUS_ADDRESS
    "$launcher" --launch-immediately >"$E2E_WORK/atspi.log" 2>&1 &
    LAUNCHER_PID=$!
    trap 'app_stop; kill $LAUNCHER_PID $DBUS_SESSION_BUS_PID 2>/dev/null' EXIT
    poll 10 sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -q unix' \
        || skip "$1: the accessibility bus did not start ($(tail -1 "$E2E_WORK/atspi.log"))"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export XDG_RUNTIME_DIR="$E2E_WORK/run" # as a desktop session has it, so that stderr is the editor's own
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# reader_document FOLDER: writes the pair FOLDER/doc that the reading tests open (needs page.sh and lib.sh):
# "ab", the struck "cd", the link "ef" to https://example.com/a, a 4 x 4 picture described 赤い花
# and one without a description.
reader_document() {
    local png
    mkdir -p "$1"
    png=$(png_hex 4 4 255 0 0)
    header_bytes 16777215 "読み上げ" | to_cp932 >"$1/doc.tvd"
    printf '%s' '{\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fcharset128 ＭＳ Ｐゴシック;}}\f0\fs24 ab{\strike cd}' \
        '{\field{\*\fldinst HYPERLINK "https://example.com/a"}{\fldrslt ef}}' \
        '{\pict{\*\picprop{\sp{\sn wzDescription}{\sv 赤い花}}}\picwgoal60\pichgoal60\pngblip '"$png"'}' \
        '{\pict\picwgoal60\pichgoal60\pngblip '"$png"'}\par}' | to_cp932 >"$1/doc.tolva"
}
