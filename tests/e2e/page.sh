# Builds the bytes that the editor's files must hold, for the documents that the tests type.
# Sourced by the test scripts. Texts are given in UTF-8 and written to disk in code page 932.
export LC_ALL=C.UTF-8

CRLF=$'\r\n'

# each_char OPEN CLOSE TEXT: every character of TEXT wrapped in its own OPEN ... CLOSE.
each_char() {
    local open=$1 close=$2 text=$3 out='' i
    for ((i = 0; i < ${#text}; i++)); do out+="$open${text:i:1}$close"; done
    printf '%s' "$out"
}

# page_bytes TITLE BGCOLOR BODY: the exported page, in UTF-8 (see to_cp932).
page_bytes() {
    printf '%s' "<HTML>$CRLF<HEAD>$CRLF<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">$CRLF"
    printf '%s' "<META NAME=GENERATOR CONTENT=\"Tolva 2000 EDITOR\">$CRLF"
    printf '%s' "<TITLE>$CRLF$1$CRLF</TITLE>$CRLF</HEAD>$CRLF<BODY BGCOLOR=$2>$CRLF<BASEFONT SIZE=2>$CRLF"
    printf '%s' "$3$CRLF</BODY>$CRLF</HTML>$CRLF"
}

# header_bytes COLOUR-VALUE TITLE: the document header file, in UTF-8 (see to_cp932).
header_bytes() {
    if [ "$1" -ge 0 ]; then printf ' %s %s%s%s' "$1" "$CRLF" "$2" "$CRLF"
    else printf '%s %s%s%s' "$1" "$CRLF" "$2" "$CRLF"; fi
}

to_cp932() { iconv -f UTF-8 -t CP932; }

# visible FILE: the file as UTF-8 text, CR shown as ^M and the end of each line as $.
visible() { iconv -f CP932 -t UTF-8 "$1" 2>&1 | sed -e 's/\r/^M/g' -e 's/$/$/'; }

# check_file NAME FILE EXPECTED-FILE: byte for byte; on a difference, shows both as text with
# line ends made visible.
check_file() {
    local name=$1 file=$2 expected=$3
    if [ ! -f "$file" ]; then fail "$name"; note "missing file: $file"; return 1; fi
    if cmp -s "$file" "$expected"; then pass "$name"; return 0; fi
    fail "$name"
    note "$file differs from what is expected (< expected, > actual; a line shows up to its LF, CR as ^M):"
    diff <(visible "$expected") <(visible "$file") \
        | sed -n '1,30p' | sed 's/^/    /' >&2
    return 1
}
