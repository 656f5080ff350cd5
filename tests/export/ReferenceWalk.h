#pragma once

// The export as the original program does it, position by position: select one character, read
// the selection's attributes, wrap it, append it to its line and run the four removal passes on
// that whole line. Slow on purpose; the fast exporter must give the very same page.
//
// Surface: text(), select(start, length), alignment(), attributes() (CharAttributes),
// selectedText(), lineOfSelection().

#include "model/CharModel.h"
#include "model/DocumentText.h"

#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <map>

namespace tolva::testing {

// The surface's view of a document, read through DocumentText as the surface reads it.
class DocumentTextSurface {
public:
    DocumentTextSurface(const QTextDocument &document, const QFont &base)
        : m_document(document), m_text(&document), m_base(base) {}

    QString text() const { return m_text.text(); }
    void select(int start, int length) { m_start = start; m_length = length; }
    QString selectedText() const { return m_text.text(m_start, m_length); }
    int lineOfSelection() const { return m_text.lineFromChar(m_start); }

    int alignment() const
    {
        int a = -1;
        m_text.forEachParagraph(m_text.toDocument(m_start, m_length), [&a](const QTextBlock &block) {
            a = alignmentOf(block.blockFormat());
            return false;
        });
        return a;
    }

    CharAttributes attributes() const
    {
        // Nothing selected (the end position): the character before, or an empty document's
        // only paragraph.
        const int start = m_length > 0 ? m_start : m_start - 1;
        if (start < 0)
            return attributesOf(m_document.begin().charFormat(), m_base);
        QTextCharFormat format;
        m_text.forEachFormat(m_text.toDocument(start, 1), [&format](const QTextCharFormat &f) {
            format = f;
            return false;
        });
        return attributesOf(format, m_base);
    }

private:
    const QTextDocument &m_document;
    DocumentText m_text;
    QFont m_base;
    int m_start = 0;
    int m_length = 0;
};

inline QString referenceColor(int v)
{
    return QString::asprintf("#%02X%02X%02X", v % 256, (v / 256) % 256, v / 65536);
}

// A face that holds a blank or a character ending an unquoted attribute value is quoted.
inline QString referenceFace(QString face)
{
    static const QRegularExpression enders(QStringLiteral("[ \\t\\n\\f\\r\"'=<>`]"));
    if (!face.contains(enders))
        return face;
    return u'"' + face.replace(u'"', QStringLiteral("&quot;")) + u'"';
}

template <typename Surface>
QString referenceBody(Surface &surface, const QString &baseFace)
{
    static const char *const names[] = {"LEFT", "RIGHT", "CENTER"};
    const QString text = surface.text();
    const int n = int(text.size());
    std::map<int, QString> cells;
    int previousAlignment = -1;
    int lastLine = 0;
    for (int p = 0; p <= n;) {
        int length = p == n ? 0 : 1;
        if (p + 1 < n && text.at(p).isHighSurrogate() && text.at(p + 1).isLowSurrogate())
            length = 2;
        surface.select(p, length);
        QString opening;
        QString closing;
        const int a = surface.alignment();
        if (a != previousAlignment) {
            if (p > 0)
                opening += QStringLiteral("</DIV>");
            opening += QStringLiteral("<DIV ALIGN=%1>").arg(QLatin1String(names[a]));
            previousAlignment = a;
        }
        const CharAttributes at = surface.attributes();
        const auto wrap = [&](bool on, const QString &open, const QString &close) {
            if (on) {
                opening += open;
                closing.prepend(close);
            }
        };
        wrap(at.bold, QStringLiteral("<B>"), QStringLiteral("</B>"));
        wrap(at.italic, QStringLiteral("<I>"), QStringLiteral("</I>"));
        wrap(at.underline, QStringLiteral("<U>"), QStringLiteral("</U>"));
        wrap(at.strike, QStringLiteral("<S>"), QStringLiteral("</S>"));
        wrap(at.color != 0, QStringLiteral("<FONT COLOR=") + referenceColor(at.color) + u'>', QStringLiteral("</FONT>"));
        wrap(at.size != 10, QStringLiteral("<FONT SIZE=") + QString::number(at.size - 10 + 3, 'g', 12) + u'>',
             QStringLiteral("</FONT>"));
        wrap(at.face != baseFace, QStringLiteral("<FONT FACE=") + referenceFace(at.face) + u'>', QStringLiteral("</FONT>"));
        const int line = surface.lineOfSelection();
        lastLine = line;
        QString &cell = cells[line];
        cell += opening + surface.selectedText() + closing;
        for (const char *pair : {"</B><B>", "</I><I>", "</U><U>", "</S><S>"})
            cell.replace(QLatin1String(pair), QString());
        p += std::max(length, 1);
    }
    QString body = cells[0];
    for (int k = 1; k <= lastLine; ++k)
        body += QStringLiteral("<BR>\r\n") + cells[k];
    return body;
}

inline QString pageAround(const QString &title, int backColor, const QString &body)
{
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n"
                          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\r\n"
                          "<META NAME=GENERATOR CONTENT=\"Tolva 2000 EDITOR\">\r\n<TITLE>\r\n")
        + title + QStringLiteral("\r\n</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=") + referenceColor(backColor)
        + QStringLiteral(">\r\n<BASEFONT SIZE=2>\r\n") + body + QStringLiteral("\r\n</BODY>\r\n</HTML>\r\n");
}

} // namespace tolva::testing
