#pragma once

// Small helpers shared by the RTF tests: load bytes into a fresh document, read characters and
// paragraphs back in the document model's terms.

#include "model/CharModel.h"
#include "rtf/Rtf.h"
#include "RandomDocument.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <ostream>

namespace tolva {

inline void PrintTo(const CharAttributes &a, std::ostream *out)
{
    *out << (a.bold ? "bold " : "") << (a.italic ? "italic " : "") << (a.underline ? "underline " : "")
         << (a.strike ? "strike " : "") << "colour " << std::hex << a.color << std::dec << ' '
         << a.face.toStdString() << ' ' << a.size << "pt";
}

} // namespace tolva

namespace tolva::testing {

// A document as the editor makes one: the base font is the Japanese default face at 9 pt.
inline std::unique_ptr<QTextDocument> newDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QFont base(defaultFaceName());
    base.setPointSizeF(9);
    document->setDefaultFont(base);
    return document;
}

inline std::unique_ptr<QTextDocument> load(const QByteArray &rtf)
{
    auto document = newDocument();
    if (!rtf::read(rtf, document.get()))
        return nullptr;
    return document;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paragraphs joined by '\n', every character as it is (no space for a no-break space).
inline QString plainText(const QTextDocument &document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        text += block.text();
    }
    return text;
}

// The attributes of the character at a document position (0 = first character).
inline CharAttributes charAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return attributesOf(cursor.charFormat(), document.defaultFont());
}

inline int alignmentAt(const QTextDocument &document, int paragraph)
{
    return alignmentOf(document.findBlockByNumber(paragraph).blockFormat());
}

// The format of the mark that ends a paragraph (all but the last): the next block's own format.
inline CharAttributes markOf(const QTextDocument &document, int paragraph)
{
    return attributesOf(document.findBlockByNumber(paragraph + 1).charFormat(), document.defaultFont());
}

} // namespace tolva::testing
