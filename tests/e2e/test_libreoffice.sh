#!/usr/bin/env bash
# Documents shared with LibreOffice. One made in LibreOffice and saved as RTF opens in the editor
# (through its open dialog, beside a header file) and exports the page it should; the rich text
# file that the editor saves for the road's document (road.sh) reads in LibreOffice with the
# same text, bold, sizes and alignment.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/road.sh"
trap app_stop EXIT

command -v soffice >/dev/null || die "libreoffice: soffice is missing (apt-get install libreoffice-writer-nogui)"
LO="$E2E_WORK/lo"
mkdir -p "$LO/out"

# --- LibreOffice to the editor -----------------------------------------------------------------
cp "$E2E_DIR/fixtures/libreoffice-source.fodt" "$LO/source.fodt"
soffice_convert rtf "$LO/source.fodt" && [ -s "$LO/out/source.rtf" ] \
    || die "libreoffice: could not save the source document as RTF (see $LO/soffice.log)"
cp "$LO/out/source.rtf" "$LO/fromlo.tolva"
LO_TITLE="LibreOffice 文書"
header_bytes 16777215 "$LO_TITLE" | to_cp932 >"$LO/fromlo.tvd"

map_chars "$LO_TITLE"
app_start "$SHIFT_JIS_CHOSEN"
wait_main 25 || die "libreoffice: the editor's main window did not show"
press_strip mainTB 1
check "libreoffice: open the RTF from LibreOffice in the editor" answer_file_dialog "$LO/fromlo.tvd"
check_eq "libreoffice: caption after open" "$LO/fromlo" "$(caption)"
press_strip mainTB 3
check "libreoffice: export it" answer_file_dialog "$LO/fromlo.htm"
if poll 5 test -s "$LO/fromlo.htm"; then
    body=$(iconv -f CP932 -t UTF-8 "$LO/fromlo.htm" | sed -n '/^<BASEFONT/,/^<\/BODY>/p' | sed '1d;$d')
    # Runs as the editor writes them: one B element per bold run, a FONT COLOR on every red
    # character, a centre DIV opening the third line.
    nofont=$(perl -pe 's/<\/?FONT[^>]*>//g' <<<"$body")
    check "libreoffice page: the bold run is one B element" grep -q '<B>太字bold</B>' <<<"$nofont"
    check "libreoffice page: every red character has its own FONT COLOR=#FF0000" \
        perl -e 'my $b = join "", <STDIN>; for my $c ("赤", "r", "e", "d") {
                   exit 1 unless $b =~ /<FONT COLOR=#FF0000>(<FONT [^>]*>)*\Q$c\E</ } exit 0' <<<"$body"
    check "libreoffice page: the third line opens a centred DIV" \
        perl -0 -e 'exit !(<STDIN> =~ /<BR>\r\n<\/DIV><DIV ALIGN=CENTER>(<[^>]*>)*中/)' <<<"$body"
    cat >"$LO/fromlo.json" <<JSON
{ "title": "$LO_TITLE", "bgcolor": "rgb(255, 255, 255)",
  "lines": [ { "text": "Plain 太字bold", "bold": "太字bold", "align": "left" },
             { "text": "赤red 日本語", "color": { "part": "赤red", "rgb": "rgb(255, 0, 0)" }, "align": "left" },
             { "text": "中央center", "align": "center" } ] }
JSON
    if [ -x "$E2E_BIN/tolva-convert" ]; then
        timeout 60 "$E2E_BIN/tolva-convert" "$LO/fromlo.tvd" "$LO/fromlo-convert.htm" >"$LO/convert.log" 2>&1
        check "libreoffice: tolva-convert exports the same page as the editor" \
            cmp "$LO/fromlo.htm" "$LO/fromlo-convert.htm"
    fi
    browser_check "$LO/fromlo.htm" "$LO/fromlo.json" "$E2E_WORK/browser-fromlo.png" "libreoffice page in browser"
else
    fail "libreoffice: the editor exported no page"
fi
app_stop

# --- the editor to LibreOffice -----------------------------------------------------------------
[ -s "$ROAD_RTF" ] || die "libreoffice: the road's rich text file $ROAD_RTF is missing"
cp "$ROAD_RTF" "$LO/memo.rtf"
soffice_convert 'txt:Text (encoded):UTF8' "$LO/memo.rtf" || fail "libreoffice: convert the editor's RTF to text"
check_eq "libreoffice: the editor's rich text file reads as the typed text" \
    "Bold 太字|Big|Blue 青|斜体Mix|中央|" "$(sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$LO/out/memo.txt" 2>/dev/null | tr '\n' '|')"
soffice_convert html "$LO/memo.rtf" || fail "libreoffice: convert the editor's RTF to HTML"
cat >"$LO/memo.json" <<JSON
{ "lines": [ { "text": "Bold 太字", "bold": true, "align": "left", "px": "12px" },
             { "text": "Big", "align": "left", "px": "14.6667px" },
             { "text": "Blue 青", "align": "left", "px": "12px", "color": { "part": "Blue 青", "rgb": "rgb(0, 0, 255)" } },
             { "text": "斜体Mix", "align": "left", "px": "12px", "styles": "italic underline line-through" },
             { "text": "中央", "align": "center", "px": "12px" } ] }
JSON
browser_check "$LO/out/memo.html" "$LO/memo.json" "$E2E_WORK/browser-memo-lo.png" "editor RTF in LibreOffice"
