#include "paste/ModelPaste.h"

#include "model/CharModel.h"
#include "model/ParagraphAttributes.h"
#include "paste/PastedHtml.h"
#include "paste/PictureSources.h"
#include "rtf/Rtf.h"

#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <array>
#include <memory>
#include <optional>
#include <vector>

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

// Inserts text, turning each line break into a paragraph break with the given formats: the
// new paragraph takes the block format, or the paragraph's attributes where they are given.
void insertWithBreaks(QTextCursor &cursor, const QString &text, const QTextCharFormat &format,
                      const QTextBlockFormat &blockFormat, const ParagraphAttributes *paragraph = nullptr)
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
        if (paragraph)
            setParagraphAttributes(cursor, *paragraph);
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

bool isCopyOfThisProgram(const QMimeData *source)
{
    return dynamic_cast<const CopiedSelection *>(source) != nullptr;
}

QMimeData *copyWithRichText(QMimeData *qtOwn, const QTextCursor &selection)
{
    if (!selection.hasSelection())
        return qtOwn;
    return new CopiedSelection(qtOwn, selection);
}

bool hasModelContent(const QMimeData *source)
{
    return source->hasText() || source->hasHtml() || source->hasImage() || !droppedFiles(source).isEmpty()
           || !richTextOf(source).isEmpty();
}

QStringList droppedFiles(const QMimeData *source)
{
    QStringList files;
    if (!source->hasUrls())
        return files;
    for (const QUrl &url : source->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

namespace {

void insertFittedPicture(QTextCursor &cursor, Picture picture, int width)
{
    picture.shown = fittedSize(picture.shown, width);
    insertPicture(cursor, picture);
}

// The picture files of a drop, inserted in order. Files that are no pictures are left to the
// other flavours (their names as text) when none of them is a picture.
std::optional<PictureRefusal> insertDroppedPictures(QTextCursor &cursor, const QMimeData *source, int width)
{
    std::vector<Picture> pictures;
    PictureRefusal refusal = PictureRefusal::None;
    for (const QString &file : droppedFiles(source)) {
        PictureResult result = pictureFromFile(file);
        if (result.picture)
            pictures.push_back(std::move(*result.picture));
        else if (result.refusal == PictureRefusal::TooLarge)
            refusal = result.refusal;
        else if (result.refusal == PictureRefusal::Damaged && refusal == PictureRefusal::None)
            refusal = result.refusal;
    }
    if (pictures.empty() && refusal == PictureRefusal::None)
        return std::nullopt;
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const Picture &picture : pictures)
        insertFittedPicture(cursor, picture, width);
    cursor.endEditBlock();
    return refusal;
}

// The page copied HTML came from, as browsers name it beside the HTML: Chromium in UTF-8,
// Firefox in UTF-16 with the page's title on a second line.
QUrl copiedFrom(const QMimeData *source)
{
    static const QString kChromium = QStringLiteral("chromium/x-source-url");
    static const QString kFirefox = QStringLiteral("text/x-moz-url-priv");
    QString address;
    if (source->hasFormat(kChromium)) {
        address = QString::fromUtf8(source->data(kChromium));
    } else if (source->hasFormat(kFirefox)) {
        const QByteArray bytes = source->data(kFirefox);
        address = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    }
    return QUrl(address.section(u'\n', 0, 0).remove(QChar(u'\0')).trimmed());
}

// The description of the first <img> of imported HTML: a browser's copy of an image carries it
// there, beside the image's pixels.
QString firstImageDescription(const QTextDocument &content)
{
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                return format.stringProperty(QTextFormat::ImageAltText);
        }
    }
    return {};
}

// The clipboard's image: PNG bytes as they were offered, any other kind made PNG.
PictureResult pictureOfImageData(const QMimeData *source)
{
    static const QString kPng = QStringLiteral("image/png");
    // PNG offered that does not decode is refused: Qt's own image of the same bytes would keep
    // what part of it decodes.
    if (source->hasFormat(kPng))
        return pictureFromBytes(source->data(kPng));
    return pictureFromImage(qvariant_cast<QImage>(source->imageData()));
}

} // namespace

PictureRefusal insertModelContent(QTextCursor &cursor, const QMimeData *source, int pictureWidth)
{
    if (const std::optional<PictureRefusal> dropped = insertDroppedPictures(cursor, source, pictureWidth))
        return *dropped;
    if (const QByteArray rtf = richTextOf(source); !rtf.isEmpty()) {
        QTextDocument content;
        // Bytes under an RTF name that are no RTF, or RTF of nothing (a picture the reader
        // skips): the other flavours may still be good.
        if (rtf::read(rtf, &content) && !content.isEmpty()) {
            insertModelDocument(cursor, content, pictureWidth);
            return PictureRefusal::None;
        }
    }
    PictureRefusal refusal = PictureRefusal::None;
    QString description;
    if (source->hasHtml()) {
        QTextDocument content;
        content.setHtml(resolvePastedHtml(source->html()));
        description = firstImageDescription(content);
        refusal = resolvePastedImages(content, copiedFrom(source));
        // A browser's copy of an image holds its remote address, which is never fetched, beside
        // the image itself.
        if (!content.isEmpty() || !source->hasImage()) {
            snapSizesToScale(content);
            insertModelDocument(cursor, content, pictureWidth);
            return refusal;
        }
    }
    if (source->hasImage()) {
        PictureResult image = pictureOfImageData(source);
        if (image.picture) {
            image.picture->alt = description;
            cursor.beginEditBlock();
            cursor.removeSelectedText();
            insertFittedPicture(cursor, *image.picture, pictureWidth);
            cursor.endEditBlock();
            return PictureRefusal::None;
        }
        if (!source->hasText() || image.refusal == PictureRefusal::TooLarge)
            return image.refusal;
        refusal = image.refusal; // its text goes in, and the user learns why the picture did not
    }
    if (source->hasText())
        insertPlainParagraphs(cursor, source->text());
    return refusal;
}

void insertModelDocument(QTextCursor &cursor, const QTextDocument &content, int pictureWidth)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    bool first = true;
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next()) {
        const ParagraphAttributes paragraph = paragraphAttributesOf(block);
        const QTextBlockFormat blockFormat = blockFormatOf(paragraph);
        QTextCharFormat mark = modelFormat(block.charFormat());
        clearPicture(mark);
        if (!first) {
            cursor.insertBlock(blockFormat, mark);
            if (paragraph.inList())
                setParagraphAttributes(cursor, paragraph);
        } else if (cursor.block().length() == 1) {
            setParagraphAttributes(cursor, paragraph); // an empty paragraph becomes the pasted one
        }
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = modelFormat(fragment.charFormat());
            if (std::optional<Picture> picture = pictureOf(format)) {
                picture->shown = fittedSize(picture->shown, pictureWidth);
                const QTextImageFormat shown = pictureFormat(*picture, format);
                // Equal pictures side by side share one fragment.
                for (const QChar c : fragment.text()) {
                    if (c == QChar::ObjectReplacementCharacter)
                        cursor.insertImage(shown);
                }
                continue;
            }
            insertWithBreaks(cursor, fragment.text(), format, blockFormat, paragraph.inList() ? &paragraph : nullptr);
        }
    }
    relinkListsAfter(cursor.block()); // items after the paste may now follow other lists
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
