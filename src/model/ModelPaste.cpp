#include "model/ModelPaste.h"

#include "model/CharModel.h"
#include "model/PastedHtml.h"
#include "rtf/Rtf.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <array>
#include <memory>

namespace tolva {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Object replacement characters (images) and the frame markers of tables carry no text.
bool isStructureMarker(QChar c)
{
    return c == QChar::ObjectReplacementCharacter || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Inserts text, turning each line break into a paragraph break with the given formats.
void insertWithBreaks(QTextCursor &cursor, const QString &text, const QTextCharFormat &format,
                      const QTextBlockFormat &blockFormat)
{
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isStructureMarker(c))
            continue;
        if (!isLineBreak(c)) {
            run += c;
            continue;
        }
        cursor.insertText(run, format);
        run.clear();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        cursor.insertBlock(blockFormat, format);
    }
    if (!run.isEmpty())
        cursor.insertText(run, format);
}

} // namespace

QByteArray richTextOf(const QMimeData *source)
{
    // LibreOffice offers text/rtf and text/richtext under X11; others name it application/rtf.
    static const std::array<QString, 3> kFlavours{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                                  QStringLiteral("text/richtext")};
    for (const QString &flavour : kFlavours) {
        if (source->hasFormat(flavour)) {
            QByteArray bytes = source->data(flavour);
            if (!bytes.isEmpty())
                return bytes;
        }
    }
    return {};
}

namespace {

const QString kRtfFlavour = QStringLiteral("text/rtf");

// Qt's copy makes its flavours only when one is asked for and lists a fixed set of them; this one
// lists RTF too and writes it, also only when asked, from the selection as it was copied.
class CopiedSelection : public QMimeData {
public:
    CopiedSelection(QMimeData *qtOwn, const QTextCursor &selection)
        : m_qt(qtOwn), m_piece(selection.selection()), m_base(selection.document()->defaultFont())
    {
    }

    QStringList formats() const override { return QStringList{kRtfFlavour} + m_qt->formats(); }
    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == kRtfFlavour) {
            QTextDocument piece;
            piece.setDefaultFont(m_base);
            QTextCursor(&piece).insertFragment(m_piece);
            return rtf::write(piece);
        }
        if (mimeType == u"text/plain" && type == QMetaType::fromType<QString>())
            return m_qt->text();
        if (mimeType == u"text/html" && type == QMetaType::fromType<QString>())
            return m_qt->html();
        return m_qt->data(mimeType);
    }

private:
    std::unique_ptr<QMimeData> m_qt;
    QTextDocumentFragment m_piece;
    QFont m_base;
};

} // namespace

QMimeData *copyWithRichText(QMimeData *qtOwn, const QTextCursor &selection)
{
    if (!selection.hasSelection())
        return qtOwn;
    return new CopiedSelection(qtOwn, selection);
}

bool hasModelContent(const QMimeData *source)
{
    return source->hasText() || source->hasHtml() || !richTextOf(source).isEmpty();
}

void insertModelContent(QTextCursor &cursor, const QMimeData *source)
{
    if (const QByteArray rtf = richTextOf(source); !rtf.isEmpty()) {
        QTextDocument content;
        if (rtf::read(rtf, &content)) {
            insertModelDocument(cursor, content);
            return;
        }
        // Bytes under an RTF name that are no RTF: the other flavours may still be good.
    }
    if (source->hasHtml()) {
        QTextDocument content;
        content.setHtml(resolvePastedHtml(source->html()));
        snapSizesToScale(content);
        insertModelDocument(cursor, content);
    } else if (source->hasText()) {
        insertPlainParagraphs(cursor, source->text());
    }
}

void insertModelDocument(QTextCursor &cursor, const QTextDocument &content)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    bool first = true;
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(qtAlignment(alignmentOf(block.blockFormat())));
        if (!first)
            cursor.insertBlock(blockFormat, modelFormat(block.charFormat()));
        else if (cursor.block().length() == 1)
            cursor.setBlockFormat(blockFormat); // an empty paragraph takes the pasted one's alignment
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            insertWithBreaks(cursor, fragment.text(), modelFormat(fragment.charFormat()), blockFormat);
        }
    }
    cursor.endEditBlock();
}

void insertPlainParagraphs(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertWithBreaks(cursor, text, cursor.charFormat(), cursor.blockFormat());
    cursor.endEditBlock();
}

} // namespace tolva
