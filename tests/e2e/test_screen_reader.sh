#!/usr/bin/env bash
# The editor as a screen reader sees it (AT-SPI on a private session bus, read with pyatspi) and
# from the keyboard alone: every strip button is a push button named by its command; pressing
# 太字 through AT-SPI makes the selected text bold; F6, an arrow and Space make the next line
# italic; the exported page shows both. A document read through the surface's accessible text: pictures read as
# their descriptions at the document's offsets; its links and pictures are children of their own.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/page.sh"
source "$(dirname "$0")/atspi_session.sh"
atspi_session "screen reader"

APP_HOME_FOLDERS=Documents
app_start "$SHIFT_JIS_CHOSEN" || die "screen reader: editor not started"
wait_main 20 || die "screen reader: no main window"

TREE=$(atspi tree "$APP_PID") || die "screen reader: the tree could not be read"
printf '%s\n' "$TREE" >"$E2E_WORK/tree.txt"
check_eq "screen reader: every strip button by name and description, in strip order" \
"button 新規作成 | 新しい文章を作成します
button 開く | 既存のファイルを読みこみます
button 保存 | 現在の文章をファイルに保存します
button 出力 | 現在の文章をHTMLファイルに書き出します
button 太字 | 選択されている部分を太字にします
button 斜体 | 選択されている部分を斜体にします
button 下線 | 選択されている部分に下線をひきます
button 取消線 | 選択されている部分に取消線をひきます
button フォント設定 | 文字の色・サイズなどを変更します
button 背景色 | ページの背景色を指定します
button タイトル | ページのタイトルを指定します
button フォントを大きくします | 
button フォントを小さくします | 
button 左寄せ | 選択されている行を左寄せにします
button 中央寄せ | 選択されている行を中央寄せにします
button 右寄せ | 選択されている行を右寄せにします
button バージョン情報を表示します | 
button リンク | 選択されている部分を他のページへのリンクにします
button ブラウザで確認 | 現在の文章をブラウザで表示します
button 画像 | カーソルの位置に画像を入れます
button 見出し | 選択されている行を 見出し1→見出し2→見出し3→本文 の順に切り替えます
button ・箇条書き | 選択されている行を箇条書きにします（もう一度押すと元に戻ります）
button 1. 番号付き | 選択されている行を番号付きの箇条書きにします（もう一度押すと元に戻ります）
button ページの点検 | 読む人が困りそうなところ（画像の説明、文字の色、リンク先など）を探して一覧にします
button 公開 | 現在の文章をサイトにアップロードして公開します（右ボタンまたはShift＋クリックで公開の設定を開きます）" "$(grep '^button ' <<<"$TREE")"
check "screen reader: the surface is the text 本文" grep -qx 'text 本文' <<<"$TREE"
check_eq "screen reader: each strip is a tool bar named by what its buttons do" \
    "toolbar ファイル|toolbar 文字|toolbar ページ|toolbar サイズ|toolbar 配置|toolbar ヘルプ|toolbar リンク・画像・段落" \
    "$(grep '^toolbar ' <<<"$TREE" | paste -sd'|')"
check "screen reader: the size label is labelled by its caption" grep -qx 'label Font Size labelled-by Font Size' <<<"$TREE"
check "screen reader: the status line is a status bar" grep -q '^status' <<<"$TREE"

# The pointer over 保存 puts its help into the status bar, where a screen reader reads it.
read -r x y < <(strip_xy mainTB 2)
xdotool mousemove --sync "$x" "$y"; sleep 0.5
check "screen reader: the status bar reads the help under the pointer" \
    grep -qx 'status 保存：現在の文章をファイルに保存します' < <(atspi tree "$APP_PID")
xdotool mousemove 600 500

type_text "abc"
keys shift+Home
atspi press "$APP_PID" 太字 || fail "screen reader: press 太字"
sleep 0.5
keys End Return
type_text "def"
keys shift+Home F6 F6 Right space Escape   # the main strip, the font strip, 斜体, pressed; back
type_text "g"                               # Escape gave the surface the focus back: g replaces def
# F6 twice: the focus that a screen reader follows is the font strip's current button (斜体, where
# the arrow left it), inside the strip named 文字, not the strip alone.
check_eq "screen reader: F6 reports the strip's button in the named strip" "push button 斜体 in tool bar 文字" \
    "$(atspi focus "$APP_PID" F6 F6)"
keys Escape

keys ctrl+shift+h
check "export: path typed into the save dialog" answer_file_dialog "$APP_HOME/Documents/reader.htm"
poll 5 test -s "$APP_HOME/Documents/reader.htm"
PAGE=$(iconv -f CP932 -t UTF-8 "$APP_HOME/Documents/reader.htm" 2>/dev/null)
check "screen reader: 太字 pressed through AT-SPI made abc bold" \
    grep -qF "<B>$(each_char "<FONT SIZE=2>" "</FONT>" "abc")" <<<"$PAGE"
check "keyboard: F6, Right and Space on 斜体 made the selection italic, Escape went back to the text" \
    grep -qF "<I><FONT SIZE=2>g</FONT>" <<<"$PAGE"
check "editor still running" app_alive
check_eq "X11: nothing on stderr after the pointer crossed a strip and the keys were typed" "" "$(cat "$APP_HOME/tolva.log")"

# A document with a struck word, a link and two pictures, one described: the surface's text reads
# each picture's character as its description (画像 without one) at the document's offsets, and its
# runs of attributes follow the document's formats.
app_stop
DOCS="$E2E_WORK/reader"
reader_document "$DOCS"
app_start "" "$DOCS/doc"
wait_main 25 "^$DOCS/doc\$" || die "screen reader: the document did not open"
READ=$(atspi text "$APP_PID" 本文) || fail "screen reader: the surface's text could not be read"
printf '%s\n' "$READ" >"$E2E_WORK/text.txt"
check_eq "screen reader: the surface's text reads the pictures as their descriptions" "text abcdef赤い花画像" \
    "$(grep '^text ' <<<"$READ")"
check_eq "screen reader: one offset per character of the document, a picture's is its description" \
    "count 8|char 5 f|char 6 赤い花|char 7 画像" "$(grep -E '^(count|char [567] )' <<<"$READ" | paste -sd'|')"
# Qt 6.4's bridge passes only the attributes it knows (size, weight, style, underline, colour, face):
# the strike-through and the link's address that the surface gives (tests/surface) do not reach
# AT-SPI, but their runs do, each its own.
check_eq "screen reader: the struck word, the link and each picture are runs of their own" "0-2|2-4|4-6|6-7|7-8" \
    "$(sed -n 's/^run \([0-9]*-[0-9]*\) .*/\1/p' <<<"$READ" | paste -sd'|')"
check "screen reader: the attributes carry the size in points" grep -qE '^run 0-2 .*size:12(;|$)' <<<"$READ"

# The link and the pictures are objects of their own inside the text: the link named by its text
# and described by its address, each picture an image named by its description; each lies on the
# screen within the text and has an action that takes the caret there.
PARTS=$(atspi parts "$APP_PID" 本文)
printf '%s\n' "$PARTS" >"$E2E_WORK/parts.txt"
check_eq "screen reader: the text's link with its address and its pictures with their descriptions" \
    "link ef | https://example.com/a | jump|image 赤い花 |  | jump|image 画像 |  | jump" \
    "$(sed 's/ | [0-9]*x[0-9]* [a-z]*$//' <<<"$PARTS" | paste -sd'|')"
check "screen reader: every part has a place on the screen within the text" \
    test "$(grep -cE ' \| [1-9][0-9]*x[1-9][0-9]* inside$' <<<"$PARTS")" = 3
# Typed before them, they are the same three, further on: the picture's action puts the caret at
# its new offset.
keys ctrl+Home
type_text "x"
check_eq "screen reader: after typing before them the parts read the same" \
    "link ef | https://example.com/a | jump|image 赤い花 |  | jump|image 画像 |  | jump" \
    "$(atspi parts "$APP_PID" 本文 | sed 's/ | [0-9]*x[0-9]* [a-z]*$//' | paste -sd'|')"
check_eq "screen reader: the described picture's jump puts the caret before it" "7" "$(atspi jump "$APP_PID" 本文 1)"
# The last picture deleted is gone from the children, announced as children changing; undone, it
# is back.
CHANGES=$(atspi children "$APP_PID" ctrl+End BackSpace)
printf '%s\n' "$CHANGES" >"$E2E_WORK/children.txt"
check_eq "screen reader: deleting a picture announces the text's three children removed, then those left added" \
    "remove|remove|remove|add|add" "$(cut -d' ' -f1 <<<"$CHANGES" | paste -sd'|')"
check_eq "screen reader: the children added are the parts left" "add link ef|add image 赤い花" \
    "$(grep '^add' <<<"$CHANGES" | paste -sd'|')"
check_eq "screen reader: a deleted picture leaves the children" "link ef|image 赤い花" \
    "$(atspi parts "$APP_PID" 本文 | cut -d'|' -f1 | sed 's/ *$//' | paste -sd'|')"
keys ctrl+z
check_eq "screen reader: undone, it is back" "link ef|image 赤い花|image 画像" \
    "$(atspi parts "$APP_PID" 本文 | cut -d'|' -f1 | sed 's/ *$//' | paste -sd'|')"
keys ctrl+z

# Format keys say their result where a screen reader hears it: the status bar's name (each
# change is two events, the line cleared and printed, read here as the name is when they come).
NAMES=$(atspi names "$APP_PID" ctrl+a ctrl+b ctrl+b ctrl+e)
printf '%s\n' "$NAMES" >"$E2E_WORK/names.txt"
check_eq "screen reader: Ctrl+B twice and Ctrl+E are heard as the status bar's name" "status bar 太字 オン|status bar 太字 オフ|status bar 中央揃え" \
    "$(grep -E '^status bar .' <<<"$NAMES" | uniq | paste -sd'|')"
check "editor still running after being read" app_alive
