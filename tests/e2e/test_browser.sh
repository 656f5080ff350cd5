#!/usr/bin/env bash
# The exported page in a real browser: headless Chromium, set up as a Japanese user's, shows the
# title, colours, bold, sizes, alignments and Japanese text that the editor exported.
# Needs the page left by test_save_open_export.sh.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

SHARED="$E2E_WORK/shared"
[ -s "$SHARED/page.htm" ] || die "browser: no exported page (test_save_open_export.sh did not export one)"
browser_check "$SHARED/page.htm" "$SHARED/page.json" "$E2E_WORK/browser.png" "browser"
