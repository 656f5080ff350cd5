#!/usr/bin/env bash
# Links in the real window: Ctrl+K links the selection through the text prompt, the page and the
# rich text file carry the link, F12 hands the page to the desktop's default browser (a stand-in
# registered for text/html, which records what it was asked to open) and Chromium shows it;
# LibreOffice reads our link as a link and its own link comes back to the editor as one.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
trap app_stop EXIT

W="$E2E_WORK/links"
mkdir -p "$W"
URL='https://example.com/a?b=1&c=2'
HREF='<A HREF="https://example.com/a?b=1&amp;c=2">'

app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "links: the editor's main window did not show"
type_text "example"
keys ctrl+a ctrl+k
check "links: Ctrl+K asks for the address in the text prompt" answer_text_prompt "リンク" "$URL"
keys End Return
type_text "next"
screenshot "$E2E_WORK/links-surface.png" "$MAIN_WIN"

press_strip mainTB 3
check "links: export the page" answer_file_dialog "$W/links.htm"
poll 5 test -s "$W/links.htm" || fail "links: the editor exported no page"
page=$(perl -pe 's/<\/?FONT\b[^>]*>//g' "$W/links.htm")
check "links: the page has the link around the linked run" grep -qF "${HREF}example</A>" <<<"$page"
check "links: the next line is no link" grep -qx $'next\r' <<<"$page"

press_strip mainTB 2
check "links: save the document" answer_file_dialog "$W/links.tvd"
poll 5 test -s "$W/links.tolva" || fail "links: the editor saved no rich text file"
check "links: the rich text file holds a HYPERLINK field" \
    grep -qF '{\field{\*\fldinst HYPERLINK "https://example.com/a?b=1&c=2"}{\fldrslt' "$W/links.tolva"

# The UTF-8 page of the same document: its a element, valid for the Nu HTML Checker.
timeout 60 "$E2E_BIN/tolva-convert" --utf-8 "$W/links.tvd" "$W/links.html" >"$W/convert.log" 2>&1
check "links: the UTF-8 page has the link" grep -qF '<a href="https://example.com/a?b=1&amp;c=2">' "$W/links.html"
VNU="$E2E_DIR/node_modules/vnu-jar/build/dist/vnu.jar"
if command -v java >/dev/null && ensure_node_modules "links" && [ -s "$VNU" ]; then
    check "links: the UTF-8 page with a link passes the Nu HTML Checker" \
        timeout 120 java -jar "$VNU" --Werror --format gnu "$W/links.html"
else
    fail "links: the Nu HTML Checker needs java and tests/e2e's vnu-jar"
fi

# --- F12: the look in the browser ------------------------------------------------------------------
standin_browser "$W"
before=$(caption)
keys F12
check "links: F12 opens the page in the default browser" poll 10 test -s "$W/opened-page"
opened=$(head -1 "$W/opened.txt" 2>/dev/null)
note "the browser was asked to open $opened"
check "links: the opened file is the program's temporary page" test "${opened##*.}" = htm
check "links: the opened page is the page of the document" cmp "$W/opened-page" "$W/links.htm"
check_eq "links: F12 leaves the caption alone" "$before" "$(caption)"
cp "$W/opened-page" "$W/opened.htm" 2>/dev/null
cat >"$W/opened.json" <<JSON
{ "lines": [ { "text": "example", "align": "left", "styles": "underline",
               "color": { "part": "example", "rgb": "rgb(0, 0, 238)" } },
             { "text": "next", "align": "left" } ] }
JSON
browser_check "$W/opened.htm" "$W/opened.json" "$E2E_WORK/links-browser.png" "links: the page F12 opened"
preview_dir=$(dirname "$opened")
check "links: the temporary folder is there while the editor runs" test -d "$preview_dir"

# The same two commands by the link strip's buttons, as a mouse user meets them: a linked address
# typed in at the caret, then the look in the browser showing it.
xdotool windowactivate --sync "$MAIN_WIN" 2>/dev/null
keys ctrl+End Return
press_strip linkTB 0
check "links: the link button asks for the address" answer_text_prompt "リンク" "https://example.org/"
rm -f "$W/opened-page"
press_strip linkTB 1
check "links: the browser button opens the page as F12 does" poll 10 test -s "$W/opened-page"
check "links: the address typed at the caret is a link on that page" \
    grep -qF '<A HREF="https://example.org/">https://example.org/</A>' \
    <(perl -pe 's/<\/?FONT\b[^>]*>//g' "$W/opened-page" 2>/dev/null)
xdotool windowactivate --sync "$MAIN_WIN" 2>/dev/null
keys alt+F4
poll 10 test -s "$APP_HOME/status" || note "the editor did not end on Alt+F4"
check "links: the temporary folder goes when the editor ends" poll 5 test ! -e "$preview_dir"
app_stop

# --- LibreOffice ---------------------------------------------------------------------------------
if ! command -v soffice >/dev/null; then
    fail "links: soffice is missing (apt-get install libreoffice-writer-nogui)"
    exit 0
fi
LO="$W/lo"
mkdir -p "$LO/out"
cp "$W/links.tolva" "$LO/ours.rtf"
soffice_convert html "$LO/ours.rtf" || fail "links: LibreOffice converts our rich text file"
check "links: LibreOffice reads our link as a link" \
    grep -qiE '<a href="https://example.com/a\?b=1&(amp;)?c=2"[^>]*>(<[^>]*>)*example' "$LO/out/ours.html"

cp "$E2E_DIR/fixtures/libreoffice-link.fodt" "$LO/theirs.fodt"
soffice_convert rtf "$LO/theirs.fodt" && [ -s "$LO/out/theirs.rtf" ] || fail "links: LibreOffice saves its link as RTF"
cp "$LO/out/theirs.rtf" "$LO/theirs.tolva"
header_bytes 16777215 "" | to_cp932 >"$LO/theirs.tvd"
timeout 60 "$E2E_BIN/tolva-convert" "$LO/theirs.tvd" "$LO/theirs.htm" >"$LO/convert.log" 2>&1
# Without the per-character FONT and U elements, whose faces and sizes are LibreOffice's.
theirs=$(iconv -f CP932 -t UTF-8 "$LO/theirs.htm" | perl -pe 's/<\/?(FONT|U)\b[^>]*>//g')
check "links: LibreOffice's link comes back as a link" \
    grep -qF 'See <A HREF="https://www.libreoffice.org/download/?a=1&amp;b=2">the site</A> now.' <<<"$theirs"
check "links: LibreOffice's link to a place comes back as #name" grep -qF '<A HREF="#top">上へ</A>' <<<"$theirs"
