#!/usr/bin/env bash
# The two page types in a browser and in the Nu HTML Checker, on pages that tolva-convert writes:
# a short document (Japanese, "Courier New", a face with quotes) and a generated one with every
# format, each as the Shift_JIS page and as the UTF-8 page (pages.mjs tells what is compared).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"

skip() { echo "skip $*" >>"$E2E_RESULTS"; printf 'skip    %s\n' "$*"; }

P="$E2E_WORK/pages"
mkdir -p "$P"
[ -x "$E2E_BIN/make_document" ] || die "pages: $E2E_BIN/make_document is missing (build with -DTOLVA_BUILD_TESTS=ON)"

# The short document, written as the editor's rich text file would be (code page 932 RTF).
header_bytes 16777215 "名前" | to_cp932 >"$P/short.tvd"
printf '%s' '{\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fcharset128 ＭＳ Ｐゴシック;}{\f1 Courier New;}{\f2 Quote'"'"'s "Face";}}' \
    '\f0\fs18 My name is 山田.\par \f1 Courier New\f0  run\par \f2 quoted <face> & text\par}' | to_cp932 >"$P/short.tolva"
# A generated document: every style, colours, faces, sizes and alignments, Japanese text. The
# comparison leaves out '<' and '&', which the Shift_JIS page writes unescaped (so it shows no such
# character as one); the checker gets them.
"$E2E_BIN/make_document" --no-markup "$P/sample" 3000 && "$E2E_BIN/make_document" "$P/markup" 3000 \
    || die "pages: make_document failed"
header_bytes 16777215 "" | to_cp932 >"$P/empty.tvd"
printf '%s' '{\rtf1\ansi\ansicpg932}' >"$P/empty.tolva"

# Headings and nested lists, as Word writes them (the RTF reader's fixture).
header_bytes 16777215 "見出し" | to_cp932 >"$P/structured.tvd"
cp "$E2E_DIR/../rtf/corpus-paragraphs/word-headings-lists.rtf" "$P/structured.tolva"

convert_both() {
    "$E2E_BIN/tolva-convert" "$P/$1" "$P/$1.htm" && "$E2E_BIN/tolva-convert" --utf-8 "$P/$1" "$P/$1.html"
}
for doc in short sample markup empty structured; do
    check "pages: tolva-convert writes both pages of $doc" convert_both "$doc"
done
check "pages: the Shift_JIS page declares its encoding right after <HEAD>" \
    test "$(sed -n 2,3p "$P/short.htm")" = $'<HEAD>\r\n<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=Shift_JIS">\r'

# --- Chromium ----------------------------------------------------------------------------------
if [ ! -x /usr/bin/chromium ]; then
    fail "pages: /usr/bin/chromium is missing (apt-get install chromium)"
elif ensure_node_modules "pages"; then
    out=$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 180 \
        node pages.mjs "$P/short.htm" "$P/sample.htm" "$P/sample.html" pages)
    rc=$?
    record_lines "$out"
    [ $rc -eq 0 ] || fail "pages: node pages.mjs ended with status $rc"
    out=$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 180 \
        node structure.mjs "$P/structured.htm" "$P/structured.html")
    rc=$?
    record_lines "$out"
    [ $rc -eq 0 ] || fail "pages: node structure.mjs ended with status $rc"
fi

# --- Nu HTML Checker ---------------------------------------------------------------------------
VNU="$E2E_DIR/node_modules/vnu-jar/build/dist/vnu.jar"
if ! command -v java >/dev/null; then
    skip "pages: the Nu HTML Checker needs java (apt-get install default-jre-headless)"
elif [ ! -s "$VNU" ]; then
    fail "pages: $VNU is missing (npm ci in tests/e2e)"
else
    for doc in short markup empty structured; do
        vnu_check "pages: the UTF-8 page of $doc passes the Nu HTML Checker (no error, no warning)" "$P/$doc.html"
    done
fi
