#!/usr/bin/env bash
# The exported page in a real browser: headless Chromium, set up as a Japanese user's, shows the
# title, colours, bold, sizes, alignments and Japanese text of the road's page (road.sh).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/road.sh"

ROAD="$E2E_WORK/browser-road"
road_files "$ROAD" || die "browser: could not make the road's page"
road_json >"$ROAD/page.json"
browser_check "$ROAD/page.htm" "$ROAD/page.json" "$E2E_WORK/browser.png" "browser"
