#!/usr/bin/env bash
# Pictures on the exported page: a document with two pictures (a red PNG shown at twice its
# pixels, bold, and a green one shown at half, centred), exported by tolva-convert as both page
# types under a name with a blank and Japanese; the folder beside the page holds image1.png and
# image2.png, Chromium shows each picture at the size the document gives it (element and
# screenshot, pictures.mjs), and the UTF-8 page passes the Nu HTML Checker. The pictures reach
# the document through its rich text file, written here as Word writes pictures.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"

P="$E2E_WORK/pictures"
mkdir -p "$P"

red=$(png_hex 40 20 255 0 0) && green=$(png_hex 120 80 0 160 0) || die "pictures: python3 could not make the PNGs"

header_bytes 16777215 "写真" | to_cp932 >"$P/doc.tvd"
# Shown sizes are the goal sizes in twips / 15: 80 x 40 and 60 x 40 pixels.
printf '%s' '{\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fcharset128 ＭＳ Ｐゴシック;}}\f0\fs18 赤い ' \
    '{\b {\pict\pngblip\picw40\pich20\picwgoal1200\pichgoal600 '"$red"'}}\par\qc ' \
    '{\pict\pngblip\picw120\pich80\picwgoal900\pichgoal600 '"$green"'} 緑\par}' | to_cp932 >"$P/doc.tolva"

PAGE="$P/my 写真"
check "pictures: tolva-convert writes the Shift_JIS page" "$E2E_BIN/tolva-convert" "$P/doc" "$PAGE.htm"
check "pictures: tolva-convert writes the UTF-8 page" "$E2E_BIN/tolva-convert" --utf-8 "$P/doc" "$PAGE.html"
check_eq "pictures: the folder beside the page holds the pictures" "image1.png image2.png" \
    "$(ls "$PAGE"_files 2>&1 | tr '\n' ' ' | sed 's/ $//')"
check_eq "pictures: image1.png is the red picture's bytes" "$red" \
    "$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().hex())' "$PAGE"_files/image1.png 2>&1)"
src='my%20%E5%86%99%E7%9C%9F_files'
check "pictures: the Shift_JIS page has the bold IMG with the encoded name" \
    grep -qF "<B><FONT SIZE=2><IMG SRC=\"$src/image1.png\" WIDTH=80 HEIGHT=40 ALT=\"\"></FONT></B>" "$PAGE.htm"
check "pictures: the UTF-8 page has the img" \
    grep -qF "<img src=\"$src/image2.png\" width=\"60\" height=\"40\" alt=\"\">" "$PAGE.html"

cat >"$P/expected.json" <<JSON
[ { "src": "$src/image1.png", "natural": [40, 20], "shown": [80, 40], "rgb": [255, 0, 0] },
  { "src": "$src/image2.png", "natural": [120, 80], "shown": [60, 40], "rgb": [0, 160, 0] } ]
JSON

# --- Chromium ----------------------------------------------------------------------------------
if [ ! -x /usr/bin/chromium ]; then
    fail "pictures: /usr/bin/chromium is missing (apt-get install chromium)"
elif ensure_node_modules "pictures"; then
    out=$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 180 \
        node pictures.mjs "$P/expected.json" "$E2E_WORK/pictures" "$PAGE.htm" "$PAGE.html")
    rc=$?
    record_lines "$out"
    [ $rc -eq 0 ] || fail "pictures: node pictures.mjs ended with status $rc"
fi

# --- Nu HTML Checker ---------------------------------------------------------------------------
VNU="$E2E_DIR/node_modules/vnu-jar/build/dist/vnu.jar"
if command -v java >/dev/null && ensure_node_modules "pictures" && [ -s "$VNU" ]; then
    vnu_check "pictures: the UTF-8 page with pictures passes the Nu HTML Checker (no error, no warning)" "$PAGE.html"
else
    fail "pictures: the Nu HTML Checker needs java and tests/e2e's vnu-jar"
fi
