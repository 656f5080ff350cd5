#!/usr/bin/env bash
# Page changes are undo steps like any edit: the title emptied by the prompt's cancel comes back with
# one Ctrl+Z, a page colour choice goes with Ctrl+Z and comes again with Ctrl+Y; the exported page
# shows each state.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'app_stop' EXIT

DOCS="$E2E_WORK/undo"
mkdir -p "$DOCS"
# exported_head: exports the page under a new name and prints its TITLE and BODY lines.
exported_head() {
    local page
    page="$DOCS/page$(date +%s%N).htm"
    press_strip mainTB 3
    answer_file_dialog "$page" || return 1
    poll 5 test -s "$page"
    iconv -f CP932 -t UTF-8 "$page" | tr -d '\r' | sed -n '/<TITLE>/{n;p}; /<BODY/p' | tr '\n' ' '
}

app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "main window: not shown"
type_text "x"
press_strip pageTB 1
answer_text_prompt "ページタイトル" "Kept" || fail "title prompt: answered"
check_eq "title entered" "Kept <BODY BGCOLOR=#FFFFFF> " "$(exported_head)"

press_strip pageTB 1
if dlg=$(wait_dialog 10); then keys Escape; wait_gone 5 "$dlg"; else fail "title prompt: opens again"; fi
check_eq "the prompt's cancel empties the title" " <BODY BGCOLOR=#FFFFFF> " "$(exported_head)"
keys ctrl+z
check_eq "one Ctrl+Z brings the title back" "Kept <BODY BGCOLOR=#FFFFFF> " "$(exported_head)"

press_strip pageTB 0
answer_color_dialog "#ffe0c0" || fail "colour chooser: answered"
check_eq "page colour chosen" "Kept <BODY BGCOLOR=#FFE0C0> " "$(exported_head)"
keys ctrl+z
check_eq "Ctrl+Z brings the old colour back" "Kept <BODY BGCOLOR=#FFFFFF> " "$(exported_head)"
keys ctrl+y
check_eq "Ctrl+Y chooses it again" "Kept <BODY BGCOLOR=#FFE0C0> " "$(exported_head)"
check "editor still running" app_alive
