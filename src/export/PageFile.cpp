#include "export/PageFile.h"

#include "export/HtmlPage.h"
#include "export/LinkHref.h"
#include "export/PagePictures.h"
#include "export/PictureFolder.h"
#include "text/AnsiCodec.h"
#include "text/ReplacingFile.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <optional>

namespace tolva::html {

namespace {

// The page goes to the disk in blocks of this size: every write is checked, none is buffered.
constexpr qsizetype kWriteBlock = 64 * 1024;

} // namespace

FileResult savePageFile(const QString &path, PageEncoding encoding, const QTextDocument &document,
                        const PageSettings &settings, DocumentPageWriter write, EditedPictures edited,
                        QString *picturesFolder)
{
    // The page's temporary is opened (and locked) first, so a second export of the same page fails
    // before it touches the pictures.
    text::ReplacingFile file(path);
    if (!file.open())
        return file.failure();
    PictureFolder pictures(path, edited);
    if (!pictures.write(document))
        return pictures.failure();
    PageSettings onDisk = settings;
    onDisk.picturesFolder = fileHref(QFileInfo(pictures.folder()).fileName());
    std::optional<text::Cp932Encoder> cp932;
    std::optional<QStringEncoder> utf8;
    if (encoding == PageEncoding::Cp932)
        cp932.emplace();
    else
        utf8.emplace(QStringEncoder::Utf8);
    QByteArray bytes;
    const auto writeBytes = [&file, &bytes]() {
        const bool ok = file.write(bytes);
        bytes.clear();
        return ok;
    };
    const bool written = write(document, onDisk, [&](QStringView part) {
        if (cp932)
            cp932->encode(part, bytes);
        else
            bytes += utf8->encode(part);
        return bytes.size() < kWriteBlock || writeBytes();
    });
    if (cp932)
        cp932->finish(bytes);
    if (!written || !writeBytes() || !file.finish())
        return file.failure(); // the unfinished temporaries go with `file` and `pictures`
    if (!file.replaceTarget())
        return file.failure(); // a folder written for this page goes with `pictures`
    text::syncFolderOf(path);
    pictures.finish();
    if (picturesFolder)
        *picturesFolder = pictures.folder();
    return {};
}

QString collectPage(const QTextDocument &document, const PageSettings &settings, DocumentPageWriter write)
{
    QString page;
    write(document, settings, [&page](QStringView part) {
        page += part;
        return true;
    });
    return page;
}

} // namespace tolva::html
