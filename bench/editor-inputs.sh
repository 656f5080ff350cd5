#!/usr/bin/env bash
# The editor itself on large and hostile input, as a user meets it: a pair given on the command
# line (as the file manager opens it), the same pair through Open (Ctrl+O and the file dialog),
# and HTML put on the clipboard with xclip and pasted with Ctrl+V. Each row is the time until the
# editor answers its next key (F1: the version window shows), from the start of the program (the
# 3 s splash included) or from the Ctrl+O or Ctrl+V (there the next key is Ctrl+S: its dialog
# shows), and the editor's CPU time by then.
#
#   tests/e2e/run bench/editor-inputs.sh      (with E2E_SCRIPT_TIMEOUT=1800 for the slow rows)
#
# Needs make_document beside the programs (a build with tests) and xclip. SHAPES="" leaves out the
# documents' rows (only the pastes); HTMLS="flat-50mb" pastes only that one.
set -uo pipefail
source "$(dirname "$0")/../tests/e2e/lib.sh"
trap 'app_stop; [ -n "${CLIP_PID:-}" ] && kill "$CLIP_PID" 2>/dev/null' EXIT

IN="$E2E_WORK/inputs"
mkdir -p "$IN"
CHARS=${CHARS:-1000000}
"$E2E_BIN/make_document" "$IN/mixed" "$CHARS" >/dev/null || die "make_document"
"$E2E_BIN/make_document" "$IN/one-word" "$CHARS" one-word >/dev/null || die "make_document one-word"
"$E2E_BIN/make_document" "$IN/empty-paragraphs" "$CHARS" empty-paragraphs >/dev/null || die "make_document empty"
python3 - "$IN" <<'PY'
import sys
folder = sys.argv[1]
for name, open_, close in (("divs", "<div>", "</div>"), ("spans", "<span>", "</span>")):
    with open(f"{folder}/deep-{name}.html", "w") as f:
        f.write(open_ * 100000 + "x" + close * 100000)
with open(f"{folder}/deep-50mb.html", "w") as f:
    f.write("<span>" * (50 * 1024 * 1024 // 6) + "x")
with open(f"{folder}/flat-50mb.html", "w") as f:
    # Within the document's budget of 12 million characters: past it the paste is taken back.
    f.write("<p>" + "<b>x</b><i>y</i>" * (50 * 1024 * 1024 // 16) + "</p>")
with open(f"{folder}/flat-50mb-paragraphs.html", "w") as f:
    # The same run of sibling elements as a page shows it: words in paragraphs.
    paragraph = "<p>" + "<b>x</b> <i>y</i> " * 1000 + "</p>"
    f.write(paragraph * (50 * 1024 * 1024 // len(paragraph)))
PY

cpu_seconds() { awk '{printf "%.2f", ($14 + $15) / 100}' "/proc/$APP_PID/stat" 2>/dev/null; }
now() { date +%s%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.2f", (b - a) / 1e9}'; }

# answers LABEL T0: presses F1 and waits for the version window; prints the row.
answers() {
    keys F1
    local ver
    ver=$(wait_window 1500 "^TOLVA BEGINNER") || { fail "$1: no answer"; return 1; }
    printf 'ROW %-40s %8s s wall %8s s CPU\n' "$1" "$(seconds_since "$2")" "$(cpu_seconds)" | tee -a "$E2E_WORK/rows"
    xdotool windowactivate --sync "$ver" 2>/dev/null
    keys alt+F4
    wait_gone 30 "$ver" || fail "$1: the version window closes"
    pass "$1 answers"
}

for shape in ${SHAPES-mixed one-word empty-paragraphs}; do
    app_start "" "$IN/$shape"
    wait_main 1500 "^$IN/$shape\$" || { fail "$shape: file argument"; app_stop; continue; }
    answers "file argument: $shape" "$APP_T0"
    app_stop

    app_start ""
    wait_main 60 || { app_stop; continue; }
    cpu0=$(cpu_seconds)
    t0=$(now)
    keys ctrl+o
    answer_file_dialog "$IN/$shape.tvd"
    wait_main 1500 "^$IN/$shape\$" || { fail "$shape: Open"; app_stop; continue; }
    answers "Open: $shape (CPU from start)" "$t0"
    app_stop
done

for html in ${HTMLS-deep-divs deep-spans deep-50mb flat-50mb flat-50mb-paragraphs}; do
    app_start ""
    wait_main 60 || { app_stop; continue; }
    xclip -selection clipboard -t text/html -i "$IN/$html.html" &
    CLIP_PID=$!
    sleep 1
    t0=$(now)
    keys ctrl+v
    # The answer here is the save dialog of the next key, Ctrl+S; what is saved shows what arrived.
    keys ctrl+s
    wait_dialog 1500 >/dev/null || { fail "paste $html: no answer"; app_stop; continue; }
    printf 'ROW %-40s %8s s wall %8s s CPU\n' "paste: $html ($(stat -c %s "$IN/$html.html") bytes; CPU from start)" \
        "$(seconds_since "$t0")" "$(cpu_seconds)" | tee -a "$E2E_WORK/rows"
    kill "$CLIP_PID" 2>/dev/null; CLIP_PID=
    answer_file_dialog "$IN/pasted-$html.tvd"
    poll 600 test -s "$IN/pasted-$html.tolva"
    printf 'ROW   %s pasted: %s bytes of rich text\n' "$html" "$(stat -c %s "$IN/pasted-$html.tolva" 2>/dev/null)" \
        | tee -a "$E2E_WORK/rows"
    app_stop
done
cat "$E2E_WORK/rows"
