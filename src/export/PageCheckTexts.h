#pragma once

// The page check's words for each finding: what is wrong, then why it matters to a reader.

#include <QString>

namespace tolva::html {

QString noTitleText();
QString noDescriptionText();
// sample: the text in that colour, shortened to a few characters.
QString lowContrastText(const QString &sample, int color, int backColor, double ratio, double needed);
QString linkWithoutSiteText(const QString &address, const QString &meant);
QString missingPageText(const QString &address);
QString linkNotCheckedText(const QString &address);
QString largePictureText(qsizetype bytes);
QString noLevelOneHeadingText();
// What the list says when there is nothing to find.
QString pageIsFineText();

// The ratio as the guidelines' figures are read: cut, never rounded up past a limit ("4.49").
QString ratioText(double ratio);

} // namespace tolva::html
