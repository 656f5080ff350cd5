/*
 * Builds the Japanese sentences the user reads for each page-check finding, filling in addresses,
 * colours, ratios and sizes; none of them keeps any state.
 */
#include "export/PageCheckTexts.h"

#include "export/ColorToHtml.h"
#include "model/SiteAddress.h"

#include <cmath>

namespace tolva::html {

namespace {

constexpr qsizetype kSampleLength = 16;

// Collapses blanks first, then cuts anything over 16 characters to 16 and adds an ellipsis, so a
// 20-character run shows its first 16 and "…".
QString sampleOf(const QString &text)
{
    QString sample = text.simplified(); // line and paragraph separators read as blanks
    if (sample.size() > kSampleLength)
        sample = sample.left(kSampleLength) + QStringLiteral("…");
    return sample;
}

} // namespace

QString noTitleText()
{
    return QStringLiteral("ページにタイトルがありません。タイトルは、ブラウザのタブや検索結果、ブックマークに出る"
                          "ページの名前です");
}

QString noDescriptionText()
{
    return QStringLiteral("画像に説明がありません。画像が見えない人には、何の画像かが伝わりません");
}

QString ratioText(double ratio)
{
    // Cut to two decimals rather than rounded, so 4.499 shows as "4.49:1" and never seems to reach
    // a 4.5 limit.
    return QString::number(std::floor(ratio * 100) / 100, 'f', 2) + QStringLiteral(":1");
}

QString lowContrastText(const QString &sample, int color, int backColor, double ratio, double needed)
{
    // needed is written with two significant digits: 4.5 gives "4.5:1" and 3 gives "3:1".
    return QStringLiteral("「%1」: 文字の色 %2 とページの色 %3 の明るさの差（コントラスト %4）が小さく、"
                          "読みにくい人がいます（この大きさの文字には %5 以上が必要です）")
        .arg(sampleOf(sample), ColorToHtml(color), ColorToHtml(backColor), ratioText(ratio),
             QString::number(needed, 'g', 2) + QStringLiteral(":1"));
}

QString linkWithoutSiteText(const QString &address, const QString &meant)
{
    return QStringLiteral("リンク先「%1」はサイトのアドレスになっていません（このままでは、見つからないページへの"
                          "リンクになります）。%2")
        .arg(address, siteAddressQuestion(meant));
}

QString missingPageText(const QString &address)
{
    return QStringLiteral("リンク先「%1」が、文章と同じフォルダーにありません。公開すると、見つからないページへの"
                          "リンクになります")
        .arg(address);
}

QString linkNotCheckedText(const QString &address)
{
    return QStringLiteral("リンク先「%1」があるかどうかは、文章を保存すると確かめられます（文章と同じフォルダーで"
                          "探します）")
        .arg(address);
}

QString largePictureText(qsizetype bytes)
{
    // Rounded up to one decimal, so a file just over the limit never shows as "1.0": 1,100,000
    // bytes is about 1.049 MB and shows as "1.1".
    const double megabytes = std::ceil(double(bytes) / (1024.0 * 1024.0) * 10) / 10;
    return QStringLiteral("ページの画像のファイルが %1 MB あります。1 MB を超える画像は、携帯電話では表示される"
                          "までに時間がかかります（画像をダブルクリックして表示する大きさを小さくすると、軽くなります）")
        .arg(QString::number(megabytes, 'f', 1));
}

QString noLevelOneHeadingText()
{
    return QStringLiteral("見出し1がありません。ページの一番大きな見出しを見出し1にすると、画面読み上げソフトや"
                          "検索エンジンにページの題が伝わります");
}

QString pageIsFineText()
{
    return QStringLiteral("問題は見つかりませんでした。このページは大丈夫です。");
}

} // namespace tolva::html
