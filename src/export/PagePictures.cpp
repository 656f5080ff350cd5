/*
 * Names the folder and files of a page's pictures and writes their IMG tags. PictureTags numbers
 * pictures 1, 2, … in the order appendNext is called and names each through pictureFileName. WMF
 * and EMF pictures get a PNG name and PNG bytes.
 */
#include "export/PagePictures.h"

#include "export/LinkHref.h"
#include "export/Utf8Styles.h"

#include <QBuffer>
#include <QFileInfo>

namespace tolva::html {

namespace {

bool isMetafile(PictureKind kind)
{
    return kind == PictureKind::Wmf || kind == PictureKind::Emf;
}

} // namespace

QString picturesFolderOf(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    QString stem = page.fileName();
    // At most one ending is removed, with case ignored: "Page.HTML" gives "Page_files" beside it,
    // and "a.txt" gives "a.txt_files".
    for (QStringView ending : {u".htm", u".html"}) {
        if (stem.endsWith(ending, Qt::CaseInsensitive)) {
            stem.chop(ending.size());
            break;
        }
    }
    return page.path() + u'/' + stem + QStringLiteral("_files");
}

QString picturesFolderHref(const QString &pagePath)
{
    return fileHref(QFileInfo(picturesFolderOf(pagePath)).fileName());
}

QString pictureFileName(int number, PictureKind kind)
{
    return QStringLiteral("image%1.%2").arg(number).arg(pictureSuffix(isMetafile(kind) ? PictureKind::Png : kind));
}

QByteArray pictureFileBytes(const Picture &picture)
{
    // Other kinds keep their own bytes unchanged; metafiles are drawn at their shown size and
    // saved as PNG.
    if (!isMetafile(picture.kind))
        return picture.bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image = pictureImage(picture, picture.shown);
    // A CSS pixel is 1/96 inch; left alone, Qt takes the resolution of the screen, or of none.
    constexpr int kCssDotsPerMeter = 3780;
    // 96 dots per inch over 0.0254 metres per inch is about 3779.5, which rounds to 3780.
    image.setDotsPerMeterX(kCssDotsPerMeter);
    image.setDotsPerMeterY(kCssDotsPerMeter);
    image.save(&buffer, "PNG");
    return png;
}

// An empty folder href leaves each source a bare file name; otherwise the folder and a slash go
// before it.
PictureTags::PictureTags(const QString &folderHref, TagCase tagCase)
    : m_prefix(folderHref.isEmpty() ? QString() : folderHref + u'/')
    , m_case(tagCase)
{
}

void PictureTags::appendNext(QString &out, const Picture &picture)
{
    const QString source = m_prefix + pictureFileName(++m_count, picture.kind);
    const QString width = QString::number(picture.shown.width());
    const QString height = QString::number(picture.shown.height());
    // The upper-case form leaves WIDTH and HEIGHT unquoted. Both forms leave ALT open for the
    // escaped description and close it afterwards.
    if (m_case == TagCase::Upper)
        out += QStringLiteral("<IMG SRC=\"%1\" WIDTH=%2 HEIGHT=%3 ALT=\"").arg(source, width, height);
    else
        out += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"").arg(source, width, height);
    appendEscaped(out, picture.alt, Escape::Attribute);
    out += u"\">";
}

} // namespace tolva::html
