/*
 * Holds the two tables that define the tool strips, their place, button width and rows, and
 * derives everything else from them: strip sizes, the bands they stand in, the grooves drawn
 * between them, hit testing and the help table. A strip's width is its button width times its row
 * count, so adding a row widens the strip and moves the grooves that follow from it. The lookups
 * rely on two orders: kStrips in enum order, because stripInfo indexes it by enum value, and each
 * strip's rows next to one another, because buttonsOf takes the first run of rows that match the
 * strip.
 */
#include "app/StripTable.h"

#include "about/frmVersion.h"
#include "app/DocumentCommands.h"
#include "app/BrowserPreview.h"
#include "app/ExportCommand.h"
#include "app/PageCheckWindow.h"
#include "app/PublishCommand.h"
#include "editor/EditorHost.h"
#include "editor/FormatCommands.h"
#include "editor/LinkCommand.h"
#include "editor/PageDetailsCommand.h"
#include "editor/ParagraphCommands.h"
#include "editor/PictureCommand.h"
#include "editor/RichTextBox.h"
#include "editor/frmFont.h"
#include "model/CharModel.h"
#include "model/Twips.h"

#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

// The one place where the strips' coordinates are written. A strip's size follows from its rows.
const std::array<StripInfo, kStripCount> kStrips = {{
    {Strip::Main, "mainTB", {0, 0}, 32},
    {Strip::Font, "fontTB", {136, 0}, 32},
    {Strip::Page, "pageTB", {304, 0}, 32},
    {Strip::FontSize, "fontsizeTB", {112, 40}, 16},
    {Strip::Div, "divTB", {156, 40}, 16},
    {Strip::Other, "otherTB", {376, 0}, 32},
    {Strip::Link, "linkTB", {416, 0}, 32},
}};

// Band 0 covers y 0 to 31 and band 1 covers y 32 to 59; FontSize and Div, at y 40, fall into band
// 1.
const StripBand kBands[] = {{0, 32}, {32, 60}};

// A groove stands this far right of the strip on its left.
constexpr int kGrooveGap = 4;

// The band whose half-open range holds the strip's top, or nullptr for a strip outside every band.
const StripBand *bandOf(const StripInfo &info, std::span<const StripBand> bands)
{
    const int y = info.position.y();
    const auto holds = [y](const StripBand &band) { return y >= band.top && y < band.bottom; };
    const auto found = std::find_if(bands.begin(), bands.end(), holds);
    return found == bands.end() ? nullptr : &*found;
}

// For example Main has 4 rows of 32, giving 128 × 32, and FontSize has 2 rows of 16, giving 32 ×
// 16.
QSize sizeOf(const StripInfo &info)
{
    return {info.buttonWidth * int(buttonsOf(info.strip).size()), info.buttonWidth};
}

int rightEdge(const StripInfo &info)
{
    return info.position.x() + sizeOf(info).width();
}

constexpr QKeyCombination ctrl(Qt::Key key)
{
    return Qt::CTRL | key;
}

constexpr QKeyCombination ctrlShift(Qt::Key key)
{
    return Qt::CTRL | Qt::SHIFT | key;
}

// Each toggle passes toggleStyle a name together with the getter and setter of one selection style
// on RichTextBox.
void toggleBold(EditorHost &host)
{
    toggleStyle(host, QStringLiteral("太字"), &RichTextBox::SelBold, &RichTextBox::setSelBold);
}

void toggleItalic(EditorHost &host)
{
    toggleStyle(host, QStringLiteral("斜体"), &RichTextBox::SelItalic, &RichTextBox::setSelItalic);
}

void toggleUnderline(EditorHost &host)
{
    toggleStyle(host, QStringLiteral("下線"), &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline);
}

void toggleStrikeThru(EditorHost &host)
{
    toggleStyle(host, QStringLiteral("取消線"), &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru);
}

// Rows of one strip stay together, in index order: a strip is as wide as its rows.
// Ctrl+Shift+> reads as Ctrl+> once the keyboard map has made > of Shift and the full stop key
// (on the US and the Japanese layout alike); likewise Ctrl+Shift+<.
const StripButton kButtons[] = {
    {Strip::Main, 0, u"新規作成：新しい文章を作成します", NewDocument, drawBlankPage, {ctrl(Qt::Key_N)}},
    {Strip::Main, 1, u"開く：既存のファイルを読みこみます", OpenDocument, drawOpenFolder, {ctrl(Qt::Key_O)}},
    {Strip::Main, 2, u"保存：現在の文章をファイルに保存します", SaveDocument, drawFloppyDisk, {ctrl(Qt::Key_S)}},
    {Strip::Main, 3, u"出力：現在の文章をHTMLファイルに書き出します", ExportHtml, drawHtmlPage,
     {ctrlShift(Qt::Key_H)}},
    {Strip::Font, 0, u"太字：選択されている部分を太字にします", toggleBold, drawBoldLetter, {ctrl(Qt::Key_B)}},
    {Strip::Font, 1, u"斜体：選択されている部分を斜体にします", toggleItalic, drawItalicLetter, {ctrl(Qt::Key_I)}},
    {Strip::Font, 2, u"下線：選択されている部分に下線をひきます", toggleUnderline, drawUnderlinedLetter,
     {ctrl(Qt::Key_U)}},
    {Strip::Font, 3, u"取消線：選択されている部分に取消線をひきます", toggleStrikeThru, drawStruckLetter,
     {ctrlShift(Qt::Key_X)}},
    {Strip::Font, 4, u"フォント設定：文字の色・サイズなどを変更します",
     [](EditorHost &host) { frmFont::showFor(&host.surface()); }, drawFontPalette, {ctrl(Qt::Key_D)}},
    {Strip::Page, 0, u"背景色：ページの背景色を指定します", ChoosePageColor, drawPaintBucket,
     {ctrlShift(Qt::Key_B)}},
    {Strip::Page, 1, u"タイトル：ページのタイトルを指定します", promptPageTitle, drawTitledWindow,
     {ctrlShift(Qt::Key_T)}},
    {Strip::FontSize, 0, u"フォントを大きくします", [](EditorHost &host) { stepFontSize(host, SizeStep::Bigger); },
     drawUpTriangle, {ctrl(Qt::Key_BracketRight), ctrl(Qt::Key_Greater)}},
    {Strip::FontSize, 1, u"フォントを小さくします", [](EditorHost &host) { stepFontSize(host, SizeStep::Smaller); },
     drawDownTriangle, {ctrl(Qt::Key_BracketLeft), ctrl(Qt::Key_Less)}},
    {Strip::Div, 0, u"左寄せ：選択されている行を左寄せにします", [](EditorHost &host) { alignParagraphs(host, AlignLeft); },
     drawLinesLeft, {ctrl(Qt::Key_L)}},
    {Strip::Div, 1, u"中央寄せ：選択されている行を中央寄せにします",
     [](EditorHost &host) { alignParagraphs(host, AlignCenter); }, drawLinesCentred, {ctrl(Qt::Key_E)}},
    {Strip::Div, 2, u"右寄せ：選択されている行を右寄せにします",
     [](EditorHost &host) { alignParagraphs(host, AlignRight); }, drawLinesRight, {ctrl(Qt::Key_R)}},
    {Strip::Other, 0, u"バージョン情報を表示します", [](EditorHost &host) { frmVersion::showModal(host.dialogOwner()); },
     drawQuestionMark, {QKeyCombination(Qt::Key_F1)}},
    {Strip::Link, 0, u"リンク：選択されている部分を他のページへのリンクにします", editLink, drawChainLink, {ctrl(Qt::Key_K)}},
    {Strip::Link, 1, u"ブラウザで確認：現在の文章をブラウザで表示します", previewInBrowser, drawBrowserWindow,
     {QKeyCombination(Qt::Key_F12)}},
    {Strip::Link, 2, u"画像：カーソルの位置に画像を入れます", insertPictureFile, drawLandscape, {ctrlShift(Qt::Key_I)}},
    // Ctrl+0 to Ctrl+3 choose a kind directly (paragraphKeys below); Ctrl+Shift+M ("midashi") steps.
    {Strip::Link, 3, kHeadingHelp, stepHeading, drawHeadingMark, {ctrlShift(Qt::Key_M)}},
    {Strip::Link, 4, u"・箇条書き：選択されている行を箇条書きにします（もう一度押すと元に戻ります）",
     [](EditorHost &host) { toggleList(host, ListKind::Bulleted); }, drawBulletedList, {ctrlShift(Qt::Key_8)}},
    {Strip::Link, 5, u"1. 番号付き：選択されている行を番号付きの箇条書きにします（もう一度押すと元に戻ります）",
     [](EditorHost &host) { toggleList(host, ListKind::Numbered); }, drawNumberedList, {ctrlShift(Qt::Key_7)}},
    // F7 is where word processors keep their check of the document.
    {Strip::Link, 6, u"ページの点検：読む人が困りそうなところ（画像の説明、文字の色、リンク先など）を探して一覧にします",
     showPageCheck, drawPageCheck, {QKeyCombination(Qt::Key_F7)}},
    {Strip::Link, 7, u"公開：現在の文章をサイトにアップロードして公開します（右ボタンまたはShift＋クリックで公開の設定を開きます）",
     publishDocument, drawPublishArrow, {ctrlShift(Qt::Key_P)}, editPublishSettings},
};

// Heading 0 returns the paragraph to body text; the Alt+Shift arrows move the list level by one
// step either way.
const ParagraphKey kParagraphKeys[] = {
    {ctrl(Qt::Key_1), [](EditorHost &host) { setHeading(host, 1); }},
    {ctrl(Qt::Key_2), [](EditorHost &host) { setHeading(host, 2); }},
    {ctrl(Qt::Key_3), [](EditorHost &host) { setHeading(host, 3); }},
    {ctrl(Qt::Key_0), [](EditorHost &host) { setHeading(host, 0); }},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Right, [](EditorHost &host) { changeListLevel(host, 1); }},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Left, [](EditorHost &host) { changeListLevel(host, -1); }},
};

} // namespace

// Indexes by enum value, which holds only while kStrips lists the strips in enum order.
const StripInfo &stripInfo(Strip strip)
{
    return kStrips[static_cast<size_t>(strip)];
}

std::span<const StripInfo> stripInfos()
{
    return kStrips;
}

std::span<const StripBand> stripBands()
{
    return kBands;
}

int surfaceTop()
{
    // The bottom of the last band, 60 with these bands.
    return std::end(kBands)[-1].bottom;
}

// For each strip in a band, the nearest strip to its left in the same band is the one whose right
// edge is the greatest of those at or left of its x. With the tables above, Font at x 136 follows
// Main, which ends at 128, so its groove is at x 132 from y 0 to 32. FontSize has nothing to its
// left in band 1, so it brings the line from (0, 32) to (360, 32). Main has nothing to its left in
// the top band and brings no groove.
std::vector<QLine> grooveLines(std::span<const StripInfo> strips, std::span<const StripBand> bands)
{
    std::vector<QLine> lines;
    for (const StripInfo &info : strips) {
        const StripBand *band = bandOf(info, bands);
        if (!band)
            continue;
        const StripInfo *left = nullptr;
        for (const StripInfo &other : strips) {
            if (&other != &info && bandOf(other, bands) == band && rightEdge(other) <= info.position.x()
                && (!left || rightEdge(other) > rightEdge(*left)))
                left = &other;
        }
        if (left) {
            const int x = rightEdge(*left) + kGrooveGap;
            lines.emplace_back(x, band->top, x, band->bottom);
        } else if (band != &bands.front()) {
            lines.emplace_back(0, band->top, kGrooveDesignEnd, band->top);
        }
    }
    return lines;
}

std::vector<QLine> grooveLines()
{
    return grooveLines(kStrips, kBands);
}

std::span<const ParagraphKey> paragraphKeys()
{
    return kParagraphKeys;
}

std::span<const StripButton> stripButtons()
{
    return kButtons;
}

std::span<const StripButton> buttonsOf(Strip strip)
{
    const auto onStrip = [strip](const StripButton &button) { return button.strip == strip; };
    // A strip without rows gives first == end, and the span is empty.
    const StripButton *first = std::find_if(std::begin(kButtons), std::end(kButtons), onStrip);
    // The span stops at the first row of another strip, so rows of one strip set apart elsewhere
    // in the table would fall out of it.
    return {first, std::find_if_not(first, std::end(kButtons), onStrip)};
}

const StripButton *buttonAt(Strip strip, int index)
{
    // Searches by the row's index field, not its position; an index the strip lacks, negative ones
    // included, gives nullptr.
    for (const StripButton &button : buttonsOf(strip)) {
        if (button.index == index)
            return &button;
    }
    return nullptr;
}

QSize stripSize(Strip strip)
{
    return sizeOf(stripInfo(strip));
}

int pixelColumn(double xPixels)
{
    // nearbyint uses the current rounding mode, round-to-nearest with ties to even unless the
    // program changes it.
    const double twips = std::nearbyint(xPixels * kTwipsPerPixel); // default rounding: half to even
    // Integer division truncates toward zero, so a position just left of zero still gives column 0
    // rather than -1.
    return static_cast<int>(twips) / kTwipsPerPixel;
}

int buttonIndex(int column, int buttonWidth)
{
    // For example column 70 with a width of 32 gives button 2, and column -5 gives 0.
    return column / buttonWidth;
}

QString HelpTable::Row::operator[](int index) const
{
    // Columns 11 and above are empty; a negative index or a strip number outside the enum also
    // ends empty, because buttonAt then finds no row.
    if (index >= kHelpColumns)
        return {};
    const StripButton *button = buttonAt(Strip(m_strip), index);
    return button ? QString::fromUtf16(button->helpText) : QString();
}

} // namespace tolva
