#include "app/StripTable.h"

#include <cmath>

namespace tolva {

namespace {

const std::array<StripInfo, kStripCount> strips = {{
    {Strip::Main, {0, 0}, 32, 4},
    {Strip::Font, {136, 0}, 32, 5},
    {Strip::Page, {304, 0}, 32, 2},
    {Strip::FontSize, {112, 40}, 16, 2},
    {Strip::Div, {156, 40}, 16, 3},
    {Strip::Other, {376, 0}, 32, 1},
}};

struct Dispatch {
    Strip strip;
    int button;
    Command command;
};

const Dispatch dispatchTable[] = {
    {Strip::Main, 0, Command::NewDocument},
    {Strip::Main, 1, Command::OpenDocument},
    {Strip::Main, 2, Command::SaveDocument},
    {Strip::Main, 3, Command::ExportHtml},
    {Strip::Font, 0, Command::ToggleBold},
    {Strip::Font, 1, Command::ToggleItalic},
    {Strip::Font, 2, Command::ToggleUnderline},
    {Strip::Font, 3, Command::ToggleStrikeThru},
    {Strip::Font, 4, Command::FontDialog},
    {Strip::Page, 0, Command::PageColor},
    {Strip::Page, 1, Command::PageTitle},
    {Strip::FontSize, 0, Command::SizeBigger},
    {Strip::FontSize, 1, Command::SizeSmaller},
    {Strip::Div, 0, Command::AlignLeft},
    {Strip::Div, 1, Command::AlignCenter},
    {Strip::Div, 2, Command::AlignRight},
    {Strip::Other, 0, Command::Version},
};

const std::array<HelpEntry, 17> help = {{
    {Strip::Main, 0, u"新規作成：新しい文章を作成します"},
    {Strip::Main, 1, u"開く：既存のファイルを読みこみます"},
    {Strip::Main, 2, u"保存：現在の文章をファイルに保存します"},
    {Strip::Main, 3, u"出力：現在の文章をHTMLファイルに書き出します"},
    {Strip::Font, 0, u"太字：選択されている部分を太字にします"},
    {Strip::Font, 1, u"斜体：選択されている部分を斜体にします"},
    {Strip::Font, 2, u"下線：選択されている部分に下線をひきます"},
    {Strip::Font, 3, u"取消線：選択されている部分に取消線をひきます"},
    {Strip::Font, 4, u"フォント設定：文字の色・サイズなどを変更します"},
    {Strip::Page, 0, u"背景色：ページの背景色を指定します"},
    {Strip::Page, 1, u"タイトル：ページのタイトルを指定します"},
    {Strip::FontSize, 0, u"フォントを大きくします"},
    {Strip::FontSize, 1, u"フォントを小さくします"},
    {Strip::Div, 0, u"左寄せ：選択されている行を左寄せにします"},
    {Strip::Div, 1, u"中央寄せ：選択されている行を中央寄せにします"},
    {Strip::Div, 2, u"右寄せ：選択されている行を右寄せにします"},
    {Strip::Other, 0, u"バージョン情報を表示します"},
}};

} // namespace

const StripInfo &stripInfo(Strip strip)
{
    return strips[static_cast<size_t>(strip)];
}

std::optional<Command> commandAt(Strip strip, int button)
{
    for (const Dispatch &d : dispatchTable) {
        if (d.strip == strip && d.button == button)
            return d.command;
    }
    return std::nullopt;
}

int pixelColumn(double xPixels)
{
    const double twips = std::nearbyint(xPixels * kTwipsPerPixel); // default rounding: half to even
    return static_cast<int>(twips) / kTwipsPerPixel;
}

int buttonIndex(int column, int buttonWidth)
{
    return column / buttonWidth;
}

const std::array<HelpEntry, 17> &helpEntries()
{
    return help;
}

QString helpTextAt(const HelpTable &table, Strip strip, int index)
{
    if (index < 0 || index >= kHelpColumns)
        return {};
    return table[static_cast<size_t>(strip)][static_cast<size_t>(index)];
}

} // namespace tolva
