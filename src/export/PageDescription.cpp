/*
 * Picks the page's description: the user's own text, else the first paragraph that is not a
 * heading, else the first heading. Each is collapsed and cut to kDescriptionLength.
 */
#include "export/PageDescription.h"

#include "model/ParagraphAttributes.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tolva::html {

namespace {

// Blanks of every kind in one, pictures and control characters gone, the ends trimmed.
QString collapsed(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c == QChar::ObjectReplacementCharacter || (c.category() == QChar::Other_Control && !c.isSpace()))
            continue;
        if (c.isSpace()) {
            // A pending blank is set only after some text, so leading blanks drop, and trailing
            // ones are never written because nothing follows them.
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

QString cut(const QString &text)
{
    if (text.size() <= kDescriptionLength)
        return text;
    // Stops one short of the limit to leave room for the ellipsis: 119 characters plus "…" make
    // 120, fewer when trimming drops a blank.
    qsizetype end = kDescriptionLength - 1;
    if (text.at(end - 1).isHighSurrogate())
        --end; // never half a character
    return text.first(end).trimmed() + QChar(0x2026);
}

} // namespace

QString pageDescription(const QTextDocument &document, const QString &given)
{
    if (QString own = collapsed(given); !own.isEmpty())
        return cut(own);
    QString heading;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text = collapsed(block.text());
        if (text.isEmpty())
            continue;
        if (!paragraphAttributesOf(block).isHeading())
            return cut(text);
        if (heading.isEmpty())
            heading = std::move(text);
    }
    return cut(heading);
}

} // namespace tolva::html
