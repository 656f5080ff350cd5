/*
 * Reads style attributes into declarations and writes them back, and computes font sizes the way
 * browsers do. Declarations split at semicolons outside quotes and character references. Font
 * sizes resolve keywords, larger and smaller, units relative to the parent size and absolute units
 * from a table. <font size> values map onto the HTML scale, and pixels are written back as points.
 */
#include "paste/CssSize.h"

#include "model/HtmlSize.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace tolva {

namespace {

struct Unit {
    QStringView name;
    double pixels; // per unit; 0 for units relative to the parent
};

// Relative units (em, ex, ch, %) are handled apart; ex and ch taken as half an em, as browsers do
// without the font's own measures.
constexpr std::array<Unit, 8> kAbsoluteUnits{{
    {u"px", 1}, {u"pt", 96.0 / 72}, {u"pc", 16}, {u"in", 96},
    {u"cm", 96 / 2.54}, {u"mm", 96 / 25.4}, {u"q", 96 / 101.6}, {u"rem", kMediumPixels},
}};

// font-size: xx-small ... xxx-large.
std::optional<double> keywordPixels(QStringView keyword)
{
    static constexpr std::array<QStringView, 8> kKeywords{u"xx-small", u"x-small", u"small",    u"medium",
                                                          u"large",    u"x-large", u"xx-large", u"xxx-large"};
    // Runs parallel to kKeywords: "large", the fifth, gives 18.
    static constexpr std::array<double, 8> kPixels{9, 10, 13, 16, 18, 24, 32, 48};
    const auto found = std::find(kKeywords.begin(), kKeywords.end(), keyword);
    if (found == kKeywords.end())
        return std::nullopt;
    return kPixels[size_t(found - kKeywords.begin())];
}

} // namespace

std::vector<CssDeclaration> parseDeclarations(QStringView style)
{
    std::vector<CssDeclaration> declarations;
    const auto add = [&](QStringView part) {
        const qsizetype colon = part.indexOf(u':');
        // A part with no colon, or one that starts with it, names no property and is dropped.
        if (colon <= 0)
            return;
        const QString property = part.first(colon).trimmed().toString().toLower();
        if (!property.isEmpty())
            declarations.push_back({property, part.mid(colon + 1).trimmed().toString()});
    };
    // A ';' inside quotes or ending a character reference (&quot; as Chromium writes quoted
    // faces) belongs to the value.
    qsizetype start = 0;
    QChar quote;
    // Letters, digits and '#' keep a reference open, and any other character ends it. In
    // "font-family: &quot;A&quot;; color: red" each ';' closing a &quot; stays in the value, and
    // only the ';' after it splits. "&;" still splits, since the ';' comes right after the '&'.
    qsizetype reference = -1; // where a possible character reference began
    for (qsizetype i = 0; i < style.size(); ++i) {
        const QChar c = style[i];
        if (!quote.isNull()) {
            // Inside quotes, only the same quote character ends them.
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'&') {
            reference = i;
        } else if (c == u';' && reference >= 0 && i > reference + 1) {
            reference = -1;
        } else if (c == u';') {
            add(style.mid(start, i - start));
            start = i + 1;
        } else if (!c.isLetterOrNumber() && c != u'#') {
            reference = -1;
        }
    }
    // The text after the last ';', or all of it when there is none.
    add(style.mid(start));
    return declarations;
}

QString declarationsText(const std::vector<CssDeclaration> &declarations)
{
    QStringList parts;
    for (const CssDeclaration &d : declarations)
        parts << d.property + QStringLiteral(": ") + d.value;
    return parts.join(QStringLiteral("; "));
}

std::optional<double> cssFontSizePixels(QStringView value, double parentPixels)
{
    QString text = value.trimmed().toString().toLower();
    // The ten characters of "!important" go, so "12px !important" reads as 12px.
    if (text.endsWith(u"!important"))
        text = text.chopped(10).trimmed();
    if (const std::optional<double> keyword = keywordPixels(text))
        return keyword;
    // With a 16px parent, larger is 19.2px and smaller about 13.3px.
    if (text == u"larger")
        return parentPixels * kLargerRatio;
    if (text == u"smaller")
        return parentPixels / kLargerRatio;

    qsizetype numberEnd = 0;
    while (numberEnd < text.size() && (text[numberEnd].isDigit() || text[numberEnd] == u'.' ||
                                       (numberEnd == 0 && (text[0] == u'+' || text[0] == u'-'))))
        ++numberEnd;
    bool ok = false;
    const double number = text.first(numberEnd).toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0)
        return std::nullopt;
    const QStringView unit = QStringView(text).mid(numberEnd);
    double pixels = -1;
    if (unit == u"em")
        pixels = number * parentPixels;
    else if (unit == u"ex" || unit == u"ch")
        pixels = number * parentPixels / 2;
    else if (unit == u"%")
        pixels = number * parentPixels / 100;
    else if (unit.isEmpty() && number == 0)
        pixels = 0;
    // "12pt" gives 12 × 96/72 = 16px, and "2rem" gives 32px.
    for (const Unit &u : kAbsoluteUnits) {
        if (unit == u.name)
            pixels = number * u.pixels;
    }
    // An unknown unit leaves -1, so "12 px", with a space, is refused.
    if (pixels < 0 || !std::isfinite(pixels))
        return std::nullopt;
    return pixels;
}

std::optional<int> fontElementSize(QStringView value)
{
    const QStringView text = value.trimmed();
    const bool relative = text.startsWith(u'+') || text.startsWith(u'-');
    qsizetype digitsEnd = relative ? 1 : 0;
    // Reading stops at six characters, so toInt never overflows. Trailing text is ignored, so
    // "3px" reads as 3.
    while (digitsEnd < text.size() && text[digitsEnd].isDigit() && digitsEnd < 6)
        ++digitsEnd;
    bool ok = false;
    const int number = text.first(digitsEnd).toInt(&ok);
    if (!ok)
        return std::nullopt;
    // "+2" is 3 + 2 = 5; values beyond the scale are clamped to its ends.
    return std::clamp(relative ? 3 + number : number, kSmallestHtmlSize, kLargestHtmlSize);
}

QString cssPointsText(double pixels)
{
    // 16px / (96/72) is written as "12pt"; ten significant digits keep fractions.
    return QString::number(pixels / kPixelsPerPoint, 'g', 10) + QStringLiteral("pt");
}

} // namespace tolva
