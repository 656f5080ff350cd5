#include "export/HtmlPage.h"

#include "export/ColorToHtml.h"
#include "export/HtmlBody.h"
#include "text/AnsiCodec.h"

#include <QSaveFile>

namespace tolva::html {

QString htmlFilter()
{
    return QStringLiteral("HTML Files (*.htm;*.HTM;*.html;*.HTML)") + QChar(u'\0')
        + QStringLiteral("*.htm;*.HTM;*.html;*.HTML");
}

QString htmlTargetPath(const QString &chosenPath)
{
    for (QStringView ending : {u".HTM", u".htm", u".HTML", u".html"}) {
        if (chosenPath.endsWith(ending, Qt::CaseSensitive))
            return chosenPath;
    }
    return chosenPath + QStringLiteral(".htm");
}

bool writeHtmlPage(const QTextDocument &document, const PageSettings &settings,
                   const std::function<bool(QStringView)> &output)
{
    QString head = QStringLiteral("<HTML>\r\n<HEAD>\r\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\r\n"
                                  "<META NAME=GENERATOR CONTENT=\"Tolva 2000 EDITOR\">\r\n"
                                  "<TITLE>\r\n");
    head += settings.title;
    head += QStringLiteral("\r\n</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=");
    head += ColorToHtml(settings.backColor);
    head += QStringLiteral(">\r\n<BASEFONT SIZE=2>\r\n");
    if (!output(head))
        return false;
    BodyWriter body(settings.baseFont, output);
    if (!body.write(document))
        return false;
    return output(u"\r\n</BODY>\r\n</HTML>\r\n");
}

QString htmlPage(const QTextDocument &document, const PageSettings &settings)
{
    QString page;
    writeHtmlPage(document, settings, [&page](QStringView part) {
        page += part;
        return true;
    });
    return page;
}

FileResult saveHtmlPage(const QString &path, const QTextDocument &document, const PageSettings &settings)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileFailure::of(file, FileFailure::Reason::CannotWrite);
    text::Cp932Encoder encoder;
    QByteArray bytes;
    const auto writeBytes = [&file, &bytes]() {
        const bool ok = file.write(bytes) == bytes.size();
        bytes.clear();
        return ok;
    };
    const bool written = writeHtmlPage(document, settings, [&](QStringView part) {
        encoder.encode(part, bytes);
        return writeBytes();
    });
    encoder.finish(bytes);
    if (!written || !writeBytes() || !file.commit())
        return FileFailure::of(file, FileFailure::Reason::CannotWrite); // the unfinished file goes with `file`
    return std::nullopt;
}

} // namespace tolva::html
