#include "model/Picture.h"

#include "model/FragmentScan.h"
#include "model/PictureCheck.h"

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
#include <memory>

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

// The placeholder is a drawing of at most this many pixels a side: the page (WIDTH, HEIGHT) and the
// surface scale it to the size shown, so a metafile shown at 20,000 pixels costs no more than one
// shown at 500 (its PNG a few kilobytes, drawn in a millisecond).
constexpr int kPlaceholderSide = 512;

QImage placeholder(QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    if (size.width() > kPlaceholderSide || size.height() > kPlaceholderSide)
        size = size.scaled(kPlaceholderSide, kPlaceholderSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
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
    if (const auto kind = keptKindOf(bytes); kind && size.isValid()) {
        if (!decodesWhole(bytes, *kind, size))
            return {std::nullopt, PictureRefusal::Damaged};
        return pictureOfKind(*kind, bytes, size);
    }
    const QImage image = reader.read();
    if (image.isNull()) // its header was read
        return {std::nullopt, PictureRefusal::Damaged};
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
    case PictureRefusal::Damaged:
        return QStringLiteral("画像のデータが途中で切れているか壊れているため、読みこめませんでした。");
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

namespace {

// The document's picture formats by name, extended by the formats added since the last look: each
// picture is looked up once, when it is first drawn, and the lookups stay linear in the number of
// pictures. A document whose formats were cleared and made anew is indexed again.
class PictureIndex {
public:
    std::optional<Picture> find(const QTextDocument &document, const QUrl &url)
    {
        const QList<QTextFormat> formats = document.allFormats();
        const QString name = url.toString();
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (formats.size() < m_scanned) {
                m_formatOfName.clear();
                m_scanned = 0;
            }
            auto found = m_formatOfName.constFind(name);
            if (found == m_formatOfName.constEnd()) {
                scan(formats);
                found = m_formatOfName.constFind(name);
            }
            if (found == m_formatOfName.constEnd())
                return std::nullopt;
            if (isPicture(formats.at(*found)) && nameOf(formats.at(*found)) == name)
                return pictureOf(formats.at(*found));
            m_formatOfName.clear(); // stale: the formats were made anew
            m_scanned = 0;
        }
        return std::nullopt;
    }

private:
    static QString nameOf(const QTextFormat &format) { return QUrl(format.toImageFormat().name()).toString(); }

    void scan(const QList<QTextFormat> &formats)
    {
        for (; m_scanned < formats.size(); ++m_scanned) {
            if (isPicture(formats.at(m_scanned)))
                m_formatOfName.insert(nameOf(formats.at(m_scanned)), int(m_scanned));
        }
    }

    QHash<QString, int> m_formatOfName;
    qsizetype m_scanned = 0;
};

} // namespace

void letDocumentDrawPictures(QTextDocument *document)
{
    auto index = std::make_shared<PictureIndex>();
    document->setResourceProvider([document, index](const QUrl &url) -> QVariant {
        const std::optional<Picture> picture = index->find(*document, url);
        if (!picture)
            return {};
        qreal ratio = 1;
        if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            ratio = gui->devicePixelRatio();
        const QImage image = pictureImage(*picture, picture->shown * ratio);
        // Decoded once: the document keeps it as the resource of that name.
        document->addResource(QTextDocument::ImageResource, url, image);
        return image;
    });
}

} // namespace tolva
