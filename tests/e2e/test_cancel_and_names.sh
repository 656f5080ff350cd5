#!/usr/bin/env bash
# What a user gets from cancelled dialogs and from the names typed into the real file dialogs:
# a cancelled title prompt empties the title, a cancelled colour chooser, save, export or open
# changes nothing; strip commands run on the press of any mouse button; ".TVD" and ".HTML" are
# kept, other endings get ".tvd" or ".htm" appended.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
trap 'xdotool mouseup 2 2>/dev/null; app_stop' EXIT

DOCS="$E2E_WORK/names"
KEPT="$E2E_WORK/names-kept"
mkdir -p "$DOCS" "$KEPT"
save_as() { press_strip mainTB 2; answer_file_dialog "$1"; }
export_as() { press_strip mainTB 3; answer_file_dialog "$1"; }
app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"
type_text "x"

# The title prompt opens on the press of the middle button, before its release.
read -r x y < <(strip_xy pageTB 1)
xdotool mousemove --sync "$x" "$y" mousedown 2
if dlg=$(wait_dialog 5); then
    pass "strips: a middle-button press opens the title prompt before the release"
    xdotool mouseup 2
    keys ctrl+a; type_text "Keep"; keys Return
    wait_gone 5 "$dlg" || fail "title prompt: closes on Return"
else
    xdotool mouseup 2
    fail "strips: a middle-button press opens the title prompt before the release"
fi

save_as "$KEPT/kept.tvd"
header_bytes 16777215 "Keep" | to_cp932 >"$E2E_WORK/expected-kept.tvd"
check_file "title prompt: the title entered is saved" "$KEPT/kept.tvd" "$E2E_WORK/expected-kept.tvd"

# Cancelling the prompt empties the title; cancelling the chooser (opened with the right
# button) keeps the white page.
press_strip pageTB 1
if dlg=$(wait_dialog 10); then keys Escape; check "title prompt: Escape closes it" wait_gone 5 "$dlg"
else fail "title prompt: opens again"; fi
press_strip pageTB 0 3
if dlg=$(wait_dialog 10); then keys Escape; check "colour chooser: opens on a right-button press, Escape closes it" wait_gone 5 "$dlg"
else fail "colour chooser: opens on a right-button press"; fi

# Cancelled save, export and open write nothing and leave the caption.
for strip_index in 2 3 1; do
    press_strip mainTB "$strip_index"
    if dlg=$(wait_dialog 10); then keys Escape; wait_gone 5 "$dlg" || fail "file dialog $strip_index: Escape closes it"
    else fail "file dialog of mainTB button $strip_index: opens"; fi
done
check_eq "cancelled save, export and open: no file written" "" "$(ls -A "$DOCS")"
check_eq "cancelled save, export and open: caption unchanged" "$KEPT/kept" "$(caption)"

# Names as typed: the header's case is kept for .TVD, the rich text file is always .tolva.
save_as "$DOCS/UPPER.TVD"
header_bytes 16777215 "" | to_cp932 >"$E2E_WORK/expected-untitled.tvd"
check_file "save as UPPER.TVD: white page, title emptied by the cancelled prompt" "$DOCS/UPPER.TVD" "$E2E_WORK/expected-untitled.tvd"
check "save as UPPER.TVD: rich text file UPPER.tolva" test -s "$DOCS/UPPER.tolva"
check_eq "save as UPPER.TVD: caption" "$DOCS/UPPER" "$(caption)"
save_as "$DOCS/mixed.Tvd"
check "save as mixed.Tvd: gets .tvd appended" test -s "$DOCS/mixed.Tvd.tvd"
check "save as mixed.Tvd: rich text file mixed.Tvd.tolva" test -s "$DOCS/mixed.Tvd.tolva"
check_eq "save as mixed.Tvd: caption" "$DOCS/mixed.Tvd" "$(caption)"
export_as "$DOCS/page.HTML"
export_as "$DOCS/page.Htm"
poll 5 test -s "$DOCS/page.Htm.htm"
check_eq "export names: .HTML kept, .Htm gets .htm" "UPPER.TVD UPPER.tolva mixed.Tvd.tolva mixed.Tvd.tvd page.HTML page.Htm.htm" \
    "$(cd "$DOCS" && ls | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
check "editor still running" app_alive
