/*
 * Turns a typed width into a picture's shown size, and turns a shown size back into that text.
 * NFKC folding lets full-width digits match, and the height keeps the natural proportions.
 */
#include "model/PictureSize.h"

#include "model/Picture.h"

#include <QRegularExpression>

namespace tolva {

std::optional<QSize> requestedPictureSize(const QString &answer, QSize natural)
{
    // An empty natural size gives no proportions, and its zero width would be divided by below.
    if (natural.isEmpty())
        return std::nullopt;
    static const QRegularExpression kWidth(QStringLiteral("^(\\d{1,6}(?:\\.\\d+)?)\\s*(%|px)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match
        = kWidth.match(answer.normalized(QString::NormalizationForm_KC).simplified());
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const bool percent = match.captured(2) == u"%";
    const double width = percent ? natural.width() * value / 100 : value;
    if (!percent && match.captured(1).contains(u'.'))
        return std::nullopt; // pixels are whole
    const int shownWidth = qRound(width);
    if (shownWidth < 1 || shownWidth > kMaxPictureSide)
        return std::nullopt;
    // Natural 800×600 at "50%" gives width 400 and height round(600×400/800) = 300; qMax keeps a
    // very flat picture at least one pixel high.
    const int height = qMax(1, qRound(double(natural.height()) * shownWidth / natural.width()));
    if (height > kMaxPictureSide)
        return std::nullopt;
    return QSize(shownWidth, height);
}

QString pictureWidthText(QSize shown)
{
    return QString::number(shown.width());
}

} // namespace tolva
