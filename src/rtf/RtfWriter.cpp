// The writer: RTF as a Windows rich text control writes it (code page 932, a \par after every
// paragraph), so the files open in that control, in Word and in LibreOffice alike.

#include "rtf/Rtf.h"

#include "model/CharFlags.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfText.h"
#include "rtf/RtfWrittenLists.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <bit>
#include <optional>
#include <vector>

namespace tolva::rtf {

namespace {

struct RunFormat {
    unsigned flags = 0; // the on/off attributes, a bit each (model/CharFlags.h)
    int color = 0;      // colour table index, 0 the default (black)
    int font = 0;       // font table index
    int halfPoints = 24;
    QString link;       // written as a field around the run, not as a format word
};

int halfPointsOf(double points)
{
    if (!(points > 0))
        return 24;
    return std::clamp(qRound(points * 2), 2, 3276);
}

constexpr qsizetype kPieceBytes = 1024 * 1024;

class Writer {
public:
    // With a sink the output is handed over in pieces as it is made; without one it is kept whole.
    Writer(const QTextDocument &document, const PieceSink *sink, const PictureReference *reference = nullptr);
    // The whole output without a sink, what is left of it with one.
    QByteArray write();
    bool sinkFailed() const { return m_sinkFailed; }

private:
    const RunFormat &resolve(int formatIndex, const QTextFormat &format);
    const RunFormat &resolveMark(const QTextBlock &block);
    int fontIndex(const QString &face);
    int colorIndex(int color);
    void collectTables();
    void writeHeader();
    void writeFormat(const RunFormat &format);
    void writeRun(const QString &text);
    void writePictures(const QTextFragment &fragment);
    void openLink(const QString &link);
    void closeLink();
    void writeParagraph(const QTextBlock &block, int number);
    void handOver(qsizetype atLeast);
    const ParagraphAttributes &paragraphOf(const QTextBlock &block);

    const QTextDocument &m_document;
    const PieceSink *m_sink;
    const PictureReference *m_reference;
    bool m_sinkFailed = false;
    QFont m_base;
    QByteArray m_out;
    std::vector<std::optional<RunFormat>> m_resolved; // by format index
    QStringList m_faces;
    QHash<QString, int> m_faceIndex;
    QList<int> m_colors;
    QHash<int, int> m_colorIndex;
    RunFormat m_current;
    bool m_currentKnown = false; // nothing written yet: the first run writes every attribute
    bool m_wordPending = false;  // a control word was written, text must be delimited
    QString m_link;              // the link whose field is open, if any
    RunFormat m_beforeLink;      // the format in force outside that field's groups
    bool m_beforeLinkKnown = false;
    qsizetype m_pictureBytes = 0; // what the pictures add to the output
    WrittenLists m_lists;
    int m_paragraphFormat = -1; // the block format m_paragraph was read from: most paragraphs share one
    ParagraphAttributes m_paragraph;
};

Writer::Writer(const QTextDocument &document, const PieceSink *sink, const PictureReference *reference)
    : m_document(document), m_sink(sink), m_reference(reference), m_base(document.defaultFont())
{
    QString base = m_base.family();
    if (base.isEmpty())
        base = defaultFaceName();
    fontIndex(base);
}

int Writer::fontIndex(const QString &face)
{
    auto found = m_faceIndex.constFind(face);
    if (found != m_faceIndex.constEnd())
        return *found;
    m_faces.append(face);
    m_faceIndex.insert(face, int(m_faces.size()) - 1);
    return int(m_faces.size()) - 1;
}

int Writer::colorIndex(int color)
{
    if (color == kBlack)
        return 0;
    auto found = m_colorIndex.constFind(color);
    if (found != m_colorIndex.constEnd())
        return *found;
    m_colors.append(color);
    m_colorIndex.insert(color, int(m_colors.size())); // entry 0 is the empty default
    return int(m_colors.size());
}

const RunFormat &Writer::resolve(int formatIndex, const QTextFormat &format)
{
    if (formatIndex < 0)
        formatIndex = 0;
    if (size_t(formatIndex) >= m_resolved.size())
        m_resolved.resize(size_t(formatIndex) + 1);
    std::optional<RunFormat> &slot = m_resolved[size_t(formatIndex)];
    if (!slot) {
        const CharAttributes a = attributesOf(format.toCharFormat(), m_base);
        RunFormat r;
        r.flags = flagsOf(a);
        r.color = colorIndex(a.color);
        r.font = fontIndex(a.face.isEmpty() ? m_faces.first() : a.face);
        r.halfPoints = halfPointsOf(a.size);
        r.link = a.link;
        slot = r;
    }
    return *slot;
}

void Writer::collectTables()
{
    // The tables come first in the file, so every run's font and colour is known beforehand. They
    // list faces and colours in the order the writing meets them.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            resolve(fragment.charFormatIndex(), format);
            if (const auto picture = pictureOf(format))
                m_pictureBytes += pictureGroupSize(*picture) * fragment.length();
        }
        resolveMark(block);
        m_lists.add(paragraphOf(block));
    }
}

const ParagraphAttributes &Writer::paragraphOf(const QTextBlock &block)
{
    if (const int format = block.blockFormatIndex(); format != m_paragraphFormat) {
        m_paragraphFormat = format;
        m_paragraph = paragraphAttributesOf(block);
    }
    return m_paragraph;
}

// The mark is the separator after the block, which the next block reports. The last paragraph
// has none in the document: its mark takes the last character's format, or the block's own
// format when it is empty.
const RunFormat &Writer::resolveMark(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    if (next.isValid())
        return resolve(next.charFormatIndex(), next.charFormat());
    QTextFragment last;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        last = it.fragment();
    if (last.isValid())
        return resolve(last.charFormatIndex(), last.charFormat());
    return resolve(block.charFormatIndex(), block.charFormat());
}

void Writer::writeHeader()
{
    m_out.append("{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl");
    for (qsizetype i = 0; i < m_faces.size(); ++i) {
        // A picture face is marked as one, for readers that go by the character set.
        const bool picture = codePageForFace(m_faces.at(i)) != 0;
        m_out.append("{\\f").append(QByteArray::number(i)).append(picture ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset128 ");
        appendText(m_out, m_faces.at(i), true);
        m_out.append(";}");
    }
    m_out.append("}\r\n{\\colortbl ;");
    for (int color : std::as_const(m_colors)) {
        const QColor c = colorFromValue(color);
        m_out.append("\\red").append(QByteArray::number(c.red()));
        m_out.append("\\green").append(QByteArray::number(c.green()));
        m_out.append("\\blue").append(QByteArray::number(c.blue())).append(';');
    }
    m_out.append("}\r\n");
    m_lists.appendTables(m_out);
    m_out.append("\\viewkind4\\uc1");
    m_wordPending = true;
}

void Writer::writeFormat(const RunFormat &f)
{
    const bool all = !m_currentKnown;
    // Only the flags that changed, lowest row first.
    for (unsigned changed = all ? flagBit(kCharFlags.size()) - 1 : f.flags ^ m_current.flags; changed;
         changed &= changed - 1) {
        const int row = std::countr_zero(changed);
        const CharFlag &flag = kCharFlags[size_t(row)];
        const std::string_view word = f.flags & flagBit(size_t(row)) ? flag.rtfOn : flag.rtfOff;
        m_out.append(QByteArrayView(word.data(), qsizetype(word.size())));
        m_wordPending = true;
    }
    auto number = [this, all](int now, int before, const char *word) {
        if (all || now != before) {
            m_out.append(word).append(QByteArray::number(now));
            m_wordPending = true;
        }
    };
    number(f.color, m_current.color, "\\cf");
    if (all || f.font != m_current.font) {
        // The face for double-byte text too: Word and LibreOffice keep separate Japanese faces and
        // would show the text in their default one otherwise.
        const QByteArray n = QByteArray::number(f.font);
        m_out.append("\\hich\\af").append(n).append("\\dbch\\af").append(n).append("\\loch\\f").append(n);
        m_wordPending = true;
    }
    number(f.halfPoints, m_current.halfPoints, "\\fs");
    m_current = f;
    m_currentKnown = true;
}

void Writer::writeRun(const QString &text)
{
    if (text.isEmpty())
        return;
    if (m_wordPending) {
        m_out.append(' ');
        m_wordPending = false;
    }
    if (codePageForFace(m_faces.at(m_current.font)) != 0)
        appendPictureFaceText(m_out, text);
    else
        appendText(m_out, text);
}

// Each character of a picture's fragment is that picture (equal pictures side by side share one).
void Writer::writePictures(const QTextFragment &fragment)
{
    const std::optional<Picture> picture = pictureOf(fragment.charFormat());
    QByteArray description;
    appendText(description, picture->alt);
    const QByteArray fileName = m_reference && *m_reference ? (*m_reference)(*picture) : QByteArray();
    for (qsizetype i = 0; i < fragment.length(); ++i) {
        if (m_sink && fileName.isEmpty()) { // the picture's hex in room made for it, handed over at once
            handOver(0);
            m_out.reserve(pictureGroupSize(*picture));
        }
        appendPictureGroup(m_out, *picture, description, fileName);
        handOver(0);
    }
    m_wordPending = false;
}

// A link is a field as Word and LibreOffice write one; the runs inside its result group take
// their format words there, so after the field the format before it is in force again.
void Writer::openLink(const QString &link)
{
    m_out.append("{\\field{\\*\\fldinst HYPERLINK ");
    appendFieldArgument(m_out, link);
    m_out.append("}{\\fldrslt");
    m_wordPending = true;
    m_link = link;
    m_beforeLink = m_current;
    m_beforeLinkKnown = m_currentKnown;
}

void Writer::closeLink()
{
    if (m_link.isEmpty())
        return;
    m_out.append("}}");
    m_wordPending = false;
    m_link.clear();
    m_current = m_beforeLink;
    m_currentKnown = m_beforeLinkKnown;
}

void Writer::writeParagraph(const QTextBlock &block, int number)
{
    const ParagraphAttributes &paragraph = paragraphOf(block);
    m_lists.appendListText(m_out, number);
    m_out.append("\\pard");
    m_lists.appendParagraphWords(m_out, number, paragraph);
    switch (paragraph.alignment) {
    case AlignCenter:
        m_out.append("\\qc");
        break;
    case AlignRight:
        m_out.append("\\qr");
        break;
    default:
        m_out.append("\\ql");
        break;
    }
    m_wordPending = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const RunFormat &format = resolve(fragment.charFormatIndex(), fragment.charFormat());
        if (format.link != m_link) {
            closeLink();
            if (!format.link.isEmpty())
                openLink(format.link);
        }
        writeFormat(format);
        if (isPicture(fragment.charFormat()))
            writePictures(fragment);
        else
            writeRun(fragment.text());
    }
    closeLink(); // a link ends with its paragraph: the mark is never part of it
    writeFormat(resolveMark(block));
    m_out.append("\\par\r\n");
    m_wordPending = false;
    handOver(kPieceBytes);
}

// Hands what was written to the sink once there is at least that much.
void Writer::handOver(qsizetype atLeast)
{
    if (!m_sink || m_out.isEmpty() || m_out.size() < atLeast)
        return;
    if (!m_sinkFailed) // after a failure the rest is made but dropped, never gathered
        m_sinkFailed = !(*m_sink)(m_out);
    m_out.truncate(0); // the room stays for the next piece
}

QByteArray Writer::write()
{
    collectTables();
    // About 6 bytes a character with Japanese text, and the pictures' hex: reserved at once, so
    // large pictures are never copied while the output grows. Handed over in pieces, the output
    // holds a piece or one picture.
    const qsizetype whole = qsizetype(m_document.characterCount()) * 7 + 4096 + m_pictureBytes;
    m_out.reserve(m_sink ? std::min(whole, 2 * kPieceBytes) : whole);
    writeHeader();
    int number = 0;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeParagraph(block, number++);
    m_out.append("}\r\n");
    handOver(0);
    return m_out;
}

} // namespace

QByteArray write(const QTextDocument &document)
{
    return Writer(document, nullptr).write();
}

bool write(const QTextDocument &document, const PieceSink &sink, const PictureReference &reference)
{
    Writer writer(document, &sink, &reference);
    writer.write();
    return !writer.sinkFailed();
}

} // namespace tolva::rtf
