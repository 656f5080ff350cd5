#!/usr/bin/env bash
# A page made in the real window as a beginner makes one, audited as today's page is audited: a
# title with a description and an icon (the title prompt's three fields, the icon chosen in Qt's
# file dialog), a level-one heading, a paragraph, a link, a photo inserted with its description and
# a picture pasted from the clipboard, asked its description on the paste. The exported UTF-8 page
# holds the body in <main>, the description and the icon in its head; served from a local port
# with charset=utf-8 (audit/audit.mjs), Lighthouse 12.2.3 (mobile) and axe-core must find it
# accessible, sound and findable, and fast enough for a phone.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap app_stop EXIT

A="$E2E_WORK/audit"
SITE="$A/site"
mkdir -p "$SITE" "$A/out"
command -v xclip >/dev/null || die "audit: xclip is missing (apt-get install xclip)"

# A photo (smooth colours and fine detail, as a camera gives) and an icon; a small "screenshot"
# to paste.
convert -size 1024x768 gradient:'#3a6ea5-#f4d35e' \( -size 1024x768 xc: +noise Random -colorspace Gray \
    -evaluate multiply 0.15 \) -compose plus -composite -quality 92 "$A/photo.jpg"
convert -size 128x128 xc:'#2a9d8f' -fill white -draw 'circle 64,64 64,20' "PNG24:$A/icon.png"
convert -size 320x180 xc:'#e9ecef' -fill '#264653' -draw 'rectangle 20,20 300,60' "PNG24:$A/shot.png"

app_start
wait_main 25 || die "audit: the editor's main window did not show"

# The title prompt: title, Tab, description, Tab, 選ぶ... (Space) and the icon's file, then back to
# the description and Return for OK.
press_strip pageTB 1
if dlg=$(wait_dialog 10) && [ "$(xdotool getwindowname "$dlg")" = "ページタイトル" ]; then
    keys ctrl+a
    type_text "山の写真"
    keys Tab
    type_text "Yama no shashin: 山の写真です"
    keys Tab space
    KNOWN_DIALOGS=$dlg check "audit: the icon's picture chosen in the file dialog" answer_file_dialog "$A/icon.png"
    keys shift+Tab Return
    check "audit: the title prompt closes on OK" wait_gone 5 "$dlg"
else
    fail "audit: no title prompt titled ページタイトル"
fi

type_text "山の写真"
keys ctrl+1 End Return ctrl+0
type_text "Konnichiwa. Shumi wa yama to shashin desu: 山の写真です"
keys Return
type_text "山の地図"
keys shift+Home ctrl+k
check "audit: the link's address" answer_text_prompt "リンク" "https://www.example.org/yama"
keys End Return
keys ctrl+shift+i
check "audit: the photo's file" answer_file_dialog "$A/photo.jpg"
check "audit: the photo's description" answer_text_prompt "画像" "山の写真"
keys Return

xclip -quiet -selection clipboard -t image/png -i "$A/shot.png" >/dev/null 2>&1 &
XCLIP_PID=$!
poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx image/png' || fail "audit: no picture on the clipboard"
keys ctrl+v
check "audit: the pasted picture is asked its description" answer_text_prompt "画像" "山の地図"
kill "$XCLIP_PID" 2>/dev/null; wait "$XCLIP_PID" 2>/dev/null

keys ctrl+shift+h
check "audit: export" answer_file_dialog "$SITE/index"
PAGE="$SITE/index.html"
poll 10 test -s "$PAGE" || die "audit: no index.html"
check "audit: the page's body is its main element" \
    sh -c 'grep -c "^<main>" "$1" | grep -qx 1 && grep -q "^</main>" "$1"' sh "$PAGE"
check "audit: the description given in the title prompt" \
    grep -qF '<meta name="description" content="Yama no shashin: 山の写真です">' "$PAGE"
check "audit: the icon chosen, in the page itself" grep -q '^<link rel="icon" href="data:image/png;base64,[A-Za-z0-9+/=]*">' "$PAGE"
check "audit: the heading" grep -qE '^<h1 style="text-align:left">(<span [^>]*>)?山の写真(</span>)?</h1>' "$PAGE"
check "audit: the link" grep -qE '<a href="https://www.example.org/yama">(<span [^>]*>)?山の地図(</span>)?</a>' "$PAGE"
check "audit: the photo's description" grep -q '<img src="index_files/image1.jpg" [^>]*alt="山の写真">' "$PAGE"
check "audit: the pasted picture's description" grep -q '<img src="index_files/image2.png" [^>]*alt="山の地図">' "$PAGE"
app_stop

if [ ! -x "${CHROME_PATH:-/usr/bin/chromium}" ]; then
    fail "audit: ${CHROME_PATH:-/usr/bin/chromium} is missing (apt-get install chromium)"
    exit 0
fi
AUDIT_DIR="$E2E_DIR/audit"
if [ ! -d "$AUDIT_DIR/node_modules/lighthouse" ] || [ ! -d "$AUDIT_DIR/node_modules/axe-core" ]; then
    (cd "$AUDIT_DIR" && timeout 300 npm ci --ignore-scripts --no-audit --no-fund >/dev/null 2>&1) \
        || die "audit: npm ci in tests/e2e/audit failed (lighthouse, axe-core)"
fi
out=$(cd "$AUDIT_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}" \
    timeout -k 5 170 node audit.mjs "$SITE" index.html "$A/out")
rc=$?
printf '%s\n' "$out" | grep -v '^ok \|^FAIL ' | sed 's/^/  /'
record_lines "$out"
[ $rc -eq 0 ] || fail "audit: node audit.mjs ended with status $rc"
