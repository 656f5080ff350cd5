/*
 * Converts between Qt's text formats and the model's character and paragraph attributes.
 * attributesOf reads every table flag, the colour, face, size and link, falling back to the base
 * font and black; formatOf writes them all back explicitly. modelFormat copies only what the
 * source format actually sets, keeps a link only when linkRefusal reports no refusal, and passes
 * picture data on. Colours travel as 0x00BBGGRR integers through colorFromValue and
 * valueFromColor.
 */
#include "model/CharModel.h"

#include "model/CharFlags.h"
#include "model/LinkAddress.h"
#include "model/Picture.h"

#include <QBrush>
#include <QColor>

namespace tolva {

QString defaultFaceName()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

bool isBold(const QTextCharFormat &format)
{
    // Any weight from DemiBold up reads as bold, so semi-bold text from elsewhere becomes bold.
    return format.fontWeight() >= QFont::DemiBold;
}

int colorValue(const QTextCharFormat &format)
{
    const QBrush brush = format.foreground();
    // A format with no brush reads as black, the model's default.
    if (brush.style() == Qt::NoBrush)
        return kBlack;
    return valueFromColor(brush.color());
}

QString faceName(const QTextCharFormat &format, const QFont &base)
{
    // Only the first family counts; an empty list or an empty first name falls back to the base
    // font's family.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
    }
    return base.family();
}

QString linkOf(const QTextCharFormat &format)
{
    return format.isAnchor() ? format.anchorHref() : QString();
}

double pointSize(const QTextCharFormat &format, const QFont &base)
{
    const double size = format.fontPointSize();
    // Qt reports 0 for an unset size, which takes the base font's size; the result is 0 when that
    // size is set in pixels or not at all.
    if (size > 0)
        return size;
    return base.pointSizeF() > 0 ? base.pointSizeF() : 0;
}

CharAttributes attributesOf(const QTextCharFormat &format, const QFont &base)
{
    CharAttributes a;
    for (const CharFlag &flag : kCharFlags)
        a.*flag.member = flag.qtValue(format);
    a.color = colorValue(format);
    a.face = faceName(format, base);
    a.size = pointSize(format, base);
    a.link = linkOf(format);
    return a;
}

QTextCharFormat formatOf(const CharAttributes &a)
{
    QTextCharFormat f;
    for (const CharFlag &flag : kCharFlags)
        flag.qtSet(f, a.*flag.member);
    setColorValue(f, a.color);
    // An empty face or a zero size stays unset, so the character shows in the base font.
    if (!a.face.isEmpty())
        setFaceName(f, a.face);
    if (a.size > 0)
        f.setFontPointSize(a.size);
    setLink(f, a.link);
    return f;
}

void setBold(QTextCharFormat &format, bool on)
{
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void setColorValue(QTextCharFormat &format, int color)
{
    format.setForeground(colorFromValue(color));
}

void setFaceName(QTextCharFormat &format, const QString &face)
{
    format.setFontFamilies(QStringList{face});
}

void setLink(QTextCharFormat &format, const QString &address)
{
    // The anchor flag is cleared along with an empty address, so linkOf reads the format as no
    // link.
    format.setAnchor(!address.isEmpty());
    format.setAnchorHref(address);
}

QTextCharFormat modelFormat(const QTextCharFormat &format)
{
    QTextCharFormat kept;
    for (const CharFlag &flag : kCharFlags) {
        // Only properties the source format sets are copied; unset ones stay unset in the kept
        // format.
        if (flag.qtHas(format))
            flag.qtSet(kept, flag.qtValue(format));
    }
    // A foreground explicitly set to NoBrush is dropped rather than read as black.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        setColorValue(kept, valueFromColor(format.foreground().color()));
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            setFaceName(kept, families.first());
    }
    // Sizes of zero or below are dropped.
    if (format.fontPointSize() > 0)
        kept.setFontPointSize(format.fontPointSize());
    // A pasted or loaded link stays a link, unless its address is one a page must not carry.
    const QString link = linkOf(format);
    if (!link.isEmpty() && linkRefusal(link) == LinkRefusal::None)
        setLink(kept, link);
    copyPicture(format, kept);
    return kept;
}

Alignment alignmentOf(const QTextBlockFormat &format)
{
    // Only the horizontal bits are tested; justified text matches neither test and reads as left.
    const Qt::Alignment h = format.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        return AlignCenter;
    if (h & Qt::AlignRight)
        return AlignRight;
    return AlignLeft;
}

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case AlignRight:
        // AlignAbsolute keeps right and left fixed whatever the layout direction.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case AlignCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

QColor colorFromValue(int color)
{
    // Reading the value as unsigned keeps the shifts defined for a negative int. Example:
    // 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    const unsigned v = static_cast<unsigned>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int valueFromColor(const QColor &color)
{
    // The inverse of colorFromValue for 8-bit channels; alpha is dropped.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace tolva
