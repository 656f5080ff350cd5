#include "export/HtmlPage.h"

#include "export/ColorToHtml.h"
#include "export/HtmlBody.h"
#include "text/AnsiCodec.h"
#include "text/ReplacingFile.h"

namespace tolva::html {

namespace {

// The page goes to the disk in blocks of this size: every write is checked, none is buffered.
constexpr qsizetype kWriteBlock = 64 * 1024;

} // namespace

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
    QString head = QStringLiteral("<HTML>\r\n<HEAD>\r\n<META NAME=GENERATOR CONTENT=\"Tolva 2000 EDITOR\">\r\n"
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
    text::ReplacingFile file(path);
    if (!file.open())
        return file.failure();
    text::Cp932Encoder encoder;
    QByteArray bytes;
    const auto writeBytes = [&file, &bytes]() {
        const bool ok = file.write(bytes);
        bytes.clear();
        return ok;
    };
    const bool written = writeHtmlPage(document, settings, [&](QStringView part) {
        encoder.encode(part, bytes);
        return bytes.size() < kWriteBlock || writeBytes();
    });
    encoder.finish(bytes);
    if (written && writeBytes() && file.finish() && file.replaceTarget())
        text::syncFolderOf(path);
    return file.failure(); // an unfinished temporary goes with `file`
}

} // namespace tolva::html
