#include "model/Picture.h"

#include "model/FragmentScan.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace tolva {

namespace {

enum PictureProperty {
    kBytes = QTextFormat::UserProperty + 0x100,
    kKind,
    kPixels,
    kAlt,
};

// Everything that makes a character format a picture's.
constexpr int kPictureProperties[] = {QTextFormat::ObjectType, QTextFormat::ImageName, QTextFormat::ImageWidth,
                                      QTextFormat::ImageHeight, kBytes, kKind, kPixels, kAlt};

bool startsWith(const QByteArray &bytes, QByteArrayView signature)
{
    return bytes.startsWith(signature);
}

std::optional<PictureKind> keptKindOf(const QByteArray &bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return PictureKind::Jpeg;
    return std::nullopt;
}

// The size a browser shows: JPEG photos turned by their orientation tag, as <img> turns them.
QSize orientedSize(QImageReader &reader)
{
    const QSize size = reader.size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

// The name only tells pictures apart within one document's resources, so a fast hash (fixed seed)
// serves: a cryptographic one cost a tenth of the time to open a pair full of photos.
QString resourceName(const Picture &picture)
{
    return QStringLiteral("tolva-picture:%1-%2-%3x%4")
        .arg(qHash(picture.bytes, 0), 0, 16)
        .arg(picture.bytes.size())
        .arg(picture.shown.width())
        .arg(picture.shown.height());
}

QImage placeholder(QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&image);
    painter.setPen(QColor(0x88, 0x88, 0x88));
    const QRect box = image.rect().adjusted(0, 0, -1, -1);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.topRight());
    return image;
}

} // namespace

bool sizeWithinLimits(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide
           && size.height() <= kMaxPictureSide;
}

PictureResult pictureFromBytes(const QByteArray &bytes)
{
    if (bytes.size() > kMaxPictureBytes)
        return {std::nullopt, PictureRefusal::TooLarge};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {std::nullopt, PictureRefusal::Unreadable};
    const QSize size = orientedSize(reader);
    if (size.isValid() && !sizeWithinLimits(size))
        return {std::nullopt, PictureRefusal::TooLarge};
    if (const auto kind = keptKindOf(bytes); kind && size.isValid())
        return pictureOfKind(*kind, bytes, size);
    const QImage image = reader.read();
    if (image.isNull())
        return {std::nullopt, PictureRefusal::Unreadable};
    return pictureFromImage(image);
}

PictureResult pictureFromImage(const QImage &image)
{
    if (image.isNull())
        return {std::nullopt, PictureRefusal::Unreadable};
    if (!sizeWithinLimits(image.size()))
        return {std::nullopt, PictureRefusal::TooLarge};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {std::nullopt, PictureRefusal::Unreadable};
    return pictureOfKind(PictureKind::Png, png, image.size());
}

PictureResult pictureOfKind(PictureKind kind, QByteArray bytes, QSize pixels)
{
    if (bytes.isEmpty())
        return {std::nullopt, PictureRefusal::Unreadable};
    if (bytes.size() > kMaxPictureBytes || !sizeWithinLimits(pixels))
        return {std::nullopt, PictureRefusal::TooLarge};
    Picture picture;
    picture.kind = kind;
    picture.bytes = std::move(bytes);
    picture.pixels = pixels;
    picture.shown = pixels;
    return {std::move(picture), PictureRefusal::None};
}

QString pictureRefusalMessage(PictureRefusal refusal)
{
    switch (refusal) {
    case PictureRefusal::None:
        return {};
    case PictureRefusal::Unreadable:
        return QStringLiteral("画像を読みこめませんでした。PNG、JPEG、GIF の画像を選んでください。");
    case PictureRefusal::TooLarge:
        return QStringLiteral("画像が大きすぎます。100MB まで、一辺 20000 ピクセルまでの画像を選んでください。");
    }
    return {};
}

QString pictureSuffix(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Png: return QStringLiteral("png");
    case PictureKind::Jpeg: return QStringLiteral("jpg");
    case PictureKind::Wmf: return QStringLiteral("wmf");
    case PictureKind::Emf: return QStringLiteral("emf");
    }
    return QStringLiteral("png");
}

bool isPicture(const QTextFormat &format)
{
    return format.isImageFormat() && format.hasProperty(kBytes);
}

std::optional<Picture> pictureOf(const QTextFormat &format)
{
    if (!isPicture(format))
        return std::nullopt;
    const QTextImageFormat image = format.toImageFormat();
    Picture picture;
    picture.kind = PictureKind(format.intProperty(kKind));
    picture.bytes = format.property(kBytes).toByteArray();
    picture.pixels = format.property(kPixels).toSize();
    picture.shown = QSize(qRound(image.width()), qRound(image.height()));
    picture.alt = format.stringProperty(kAlt);
    return picture;
}

QTextImageFormat pictureFormat(const Picture &picture, const QTextCharFormat &attributes)
{
    QTextImageFormat format;
    format.merge(attributes);
    format.setObjectType(QTextFormat::ImageObject);
    format.setName(resourceName(picture));
    format.setWidth(picture.shown.width());
    format.setHeight(picture.shown.height());
    format.setProperty(kBytes, picture.bytes);
    format.setProperty(kKind, int(picture.kind));
    format.setProperty(kPixels, picture.pixels);
    format.setProperty(kAlt, picture.alt);
    return format;
}

void insertPicture(QTextCursor &cursor, const Picture &picture)
{
    QTextCharFormat attributes = cursor.charFormat();
    clearPicture(attributes); // the caret after another picture
    cursor.insertImage(pictureFormat(picture, attributes));
    cursor.setCharFormat(attributes); // what is typed next is text
}

void copyPicture(const QTextFormat &from, QTextCharFormat &to)
{
    if (!isPicture(from))
        return;
    for (int property : kPictureProperties)
        to.setProperty(property, from.property(property));
}

void clearPicture(QTextCharFormat &format)
{
    for (int property : kPictureProperties)
        format.clearProperty(property);
}

QImage decodedPicture(const Picture &picture, QSize size)
{
    if (picture.kind == PictureKind::Wmf || picture.kind == PictureKind::Emf)
        return {};
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize natural = orientedSize(reader);
    if (natural.isValid() && size.isValid() && (size.width() < natural.width() || size.height() < natural.height())) {
        // The reader scales before it turns the picture.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        reader.setScaledSize(turned ? size.transposed() : size);
    }
    return reader.read();
}

QImage pictureImage(const Picture &picture, QSize size)
{
    const QImage image = decodedPicture(picture, size);
    return image.isNull() ? placeholder(size) : image;
}

std::vector<Picture> picturesOf(const QTextDocument &document)
{
    // Fragment by fragment, as the page writers walk them, so the numbers agree with theirs.
    std::vector<Picture> pictures;
    forEachFragmentWhere(document, isPicture, [&pictures](const QTextFragment &fragment) {
        pictures.insert(pictures.end(), fragment.text().count(QChar::ObjectReplacementCharacter),
                        *pictureOf(fragment.charFormat()));
    });
    return pictures;
}

void letDocumentDrawPictures(QTextDocument *document)
{
    document->setResourceProvider([document](const QUrl &url) -> QVariant {
        const QList<QTextFormat> formats = document->allFormats();
        for (const QTextFormat &format : formats) {
            if (!isPicture(format) || QUrl(format.toImageFormat().name()) != url)
                continue;
            const Picture picture = *pictureOf(format);
            qreal ratio = 1;
            if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                ratio = gui->devicePixelRatio();
            const QImage image = pictureImage(picture, picture.shown * ratio);
            // Decoded once: the document keeps it as the resource of that name.
            document->addResource(QTextDocument::ImageResource, url, image);
            return image;
        }
        return {};
    });
}

} // namespace tolva
