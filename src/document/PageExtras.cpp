/*
 * Makes a description fit on one header line: line ends and tabs become blanks, and the ends are
 * trimmed.
 */
#include "document/PageExtras.h"

namespace tolva::document {

QString oneLineDescription(const QString &text)
{
    QString line = text;
    // CR LF is joined first, so it becomes one blank, not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line.trimmed();
}

} // namespace tolva::document
