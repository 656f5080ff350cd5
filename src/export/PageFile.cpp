#include "export/PageFile.h"

#include "text/AnsiCodec.h"

#include <QSaveFile>
#include <QStringEncoder>
#include <optional>

namespace tolva::html {

FileResult savePageFile(const QString &path, PageEncoding encoding, const PageWriter &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileFailure::of(file, FileFailure::Reason::CannotWrite);
    std::optional<text::Cp932Encoder> cp932;
    std::optional<QStringEncoder> utf8;
    if (encoding == PageEncoding::Cp932)
        cp932.emplace();
    else
        utf8.emplace(QStringEncoder::Utf8);
    QByteArray bytes;
    const auto writeBytes = [&file, &bytes]() {
        const bool ok = file.write(bytes) == bytes.size();
        bytes.clear();
        return ok;
    };
    const bool written = write([&](QStringView part) {
        if (cp932)
            cp932->encode(part, bytes);
        else
            bytes += utf8->encode(part);
        return writeBytes();
    });
    if (cp932)
        cp932->finish(bytes);
    if (!written || !writeBytes() || !file.commit())
        return FileFailure::of(file, FileFailure::Reason::CannotWrite); // the unfinished file goes with `file`
    return std::nullopt;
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
