#include "paste/PictureSources.h"

#include "text/RegularFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <vector>

namespace tolva {

namespace {

// Base64 takes four characters for three bytes.
constexpr qsizetype kMaxDataUrlLength = kMaxPictureBytes / 3 * 4 + 4;

std::optional<PictureResult> pictureOfDataUrl(const QString &source)
{
    const qsizetype comma = source.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    if (source.size() - comma - 1 > kMaxDataUrlLength)
        return PictureResult{std::nullopt, PictureRefusal::TooLarge};
    const QStringView header = QStringView(source).first(comma);
    const QByteArray data = QStringView(source).sliced(comma + 1).toLatin1();
    const bool base64 = header.endsWith(u";base64", Qt::CaseInsensitive);
    const QByteArray bytes = base64 ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(data))
                                    : QByteArray::fromPercentEncoding(data);
    return pictureFromBytes(bytes);
}

// The size an <img> asked for: both sides as given, one side with the other in proportion, else
// the natural size. A size beyond reason is not taken.
QSize askedSize(const QTextImageFormat &image, QSize natural)
{
    const int width = image.hasProperty(QTextFormat::ImageWidth) ? qRound(image.width()) : 0;
    const int height = image.hasProperty(QTextFormat::ImageHeight) ? qRound(image.height()) : 0;
    QSize asked = natural;
    if (width > 0 && height > 0)
        asked = QSize(width, height);
    else if (width > 0)
        asked = QSize(width, qMax(1, qRound(double(natural.height()) * width / natural.width())));
    else if (height > 0)
        asked = QSize(qMax(1, qRound(double(natural.width()) * height / natural.height())), height);
    return sizeWithinLimits(asked) ? asked : natural;
}

} // namespace

PictureResult pictureFromFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxPictureBytes) {
        // Only a picture is too large; anything else is no picture at all.
        const bool picture = QImageReader(path).canRead();
        return {std::nullopt, picture ? PictureRefusal::TooLarge : PictureRefusal::Unreadable};
    }
    QByteArray bytes;
    if (text::readRegularFile(path, kMaxPictureBytes, &bytes).failed())
        return {std::nullopt, PictureRefusal::Unreadable};
    return pictureFromBytes(bytes);
}

QString localFileOfSource(const QString &source, const QUrl &page)
{
    // Only a page that is itself a local file may name the reader's files: HTML from the web, or
    // from a program that names no page, could bring any file of the disk into a page that will
    // be published.
    if (!page.isLocalFile())
        return {};
    QUrl url = source.startsWith(u'/') ? QUrl::fromLocalFile(source) : QUrl(source);
    if (url.isRelative())
        url = page.resolved(url);
    if (url.isLocalFile() && (url.host().isEmpty() || url.host() == u"localhost"))
        return url.toLocalFile();
    return {};
}

std::optional<PictureResult> pictureOfImageSource(const QString &source, const QUrl &page)
{
    if (source.startsWith(u"data:", Qt::CaseInsensitive))
        return pictureOfDataUrl(source);
    const QString file = localFileOfSource(source, page);
    if (file.isEmpty())
        return std::nullopt;
    return pictureFromFile(file);
}

QSize fittedSize(QSize shown, int width)
{
    if (width <= 0 || shown.width() <= width)
        return shown;
    const int height = qMax(1, qRound(double(shown.height()) * width / shown.width()));
    return {width, height};
}

PictureRefusal resolvePastedImages(QTextDocument &content, const QUrl &page)
{
    struct Image {
        int position;
        QTextImageFormat format;
    };
    std::vector<Image> images;
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || isPicture(format))
                continue;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) == QChar::ObjectReplacementCharacter)
                    images.push_back({fragment.position() + int(i), format.toImageFormat()});
            }
        }
    }
    PictureRefusal refusal = PictureRefusal::None;
    QTextCursor cursor(&content);
    // From the end: removing an image moves the positions after it.
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
        cursor.setPosition(image->position);
        cursor.setPosition(image->position + 1, QTextCursor::KeepAnchor);
        const std::optional<PictureResult> result = pictureOfImageSource(image->format.name(), page);
        if (!result || !result->picture) {
            // A picture that was there but is refused is told (too large first); a source that
            // gives none (a remote address) is left out without a word.
            if (result && (refusal == PictureRefusal::None || result->refusal == PictureRefusal::TooLarge))
                refusal = result->refusal;
            cursor.removeSelectedText();
            continue;
        }
        Picture picture = *result->picture;
        picture.shown = askedSize(image->format, picture.pixels);
        picture.alt = image->format.stringProperty(QTextFormat::ImageAltText);
        QTextCharFormat attributes = image->format;
        clearPicture(attributes);
        attributes.clearProperty(QTextFormat::ImageAltText);
        attributes.clearProperty(QTextFormat::ImageTitle);
        cursor.setCharFormat(pictureFormat(picture, attributes));
    }
    return refusal;
}

} // namespace tolva
