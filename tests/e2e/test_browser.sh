#!/usr/bin/env bash
# The exported page in a real browser: headless Chromium, set up as a Japanese user's, shows the
# title, colours, bold, sizes, alignments and Japanese text that the editor exported.
# Needs the page left by test_save_open_export.sh.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

SHARED="$E2E_WORK/shared"
[ -x /usr/bin/chromium ] || die "browser: /usr/bin/chromium is missing (apt-get install chromium)"
[ -s "$SHARED/page.htm" ] || die "browser: no exported page (test_save_open_export.sh did not export one)"
if [ ! -d "$E2E_DIR/node_modules/playwright-core" ]; then
    (cd "$E2E_DIR" && timeout 300 npm ci --no-audit --no-fund >/dev/null 2>&1) \
        || die "browser: npm ci in tests/e2e failed (playwright-core)"
fi

out=$(cd "$E2E_DIR" && timeout 120 node browser.mjs "$SHARED/page.htm" "$SHARED/page.json" \
    "$E2E_WORK/browser.png")
rc=$?
while IFS= read -r line; do
    case "$line" in
        "ok "*) pass "${line#ok }" ;;
        "FAIL "*) fail "${line#FAIL }" ;;
    esac
done <<<"$out"
[ $rc -eq 0 ] || die "browser: node browser.mjs ended with status $rc"
