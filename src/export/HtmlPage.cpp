#include "export/HtmlPage.h"

#include "document/Document.h"
#include "export/ColorToHtml.h"
#include "export/HtmlBody.h"
#include "export/PageFile.h"

namespace tolva::html {

namespace {

// A title is text up to "</TITLE>": a "<" or "&" in it goes as its reference, so a title can
// neither end the element (and start a script) nor name a character. Every other title keeps
// its bytes as the page always wrote them.
void appendTitle(QString &head, QStringView title)
{
    for (const QChar c : title) {
        if (c == u'<')
            head += QStringLiteral("&lt;");
        else if (c == u'&')
            head += QStringLiteral("&amp;");
        else
            head += c;
    }
}

} // namespace

PageSettings pageSettings(const document::Document &document)
{
    return {document.Font(), document.BackColor(), document.PageTitle(), document.Extras().description,
            document.Extras().icon};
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
    appendTitle(head, settings.title);
    head += QStringLiteral("\r\n</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=");
    head += ColorToHtml(settings.backColor);
    head += QStringLiteral(">\r\n<BASEFONT SIZE=2>\r\n");
    if (!output(head))
        return false;
    BodyWriter body(settings.baseFont, settings.picturesFolder, output);
    if (!body.write(document))
        return false;
    return output(u"\r\n</BODY>\r\n</HTML>\r\n");
}

QString htmlPage(const QTextDocument &document, const PageSettings &settings)
{
    return collectPage(document, settings, writeHtmlPage);
}

FileResult saveHtmlPage(const QString &path, const QTextDocument &document, const PageSettings &settings)
{
    return savePageFile(path, PageEncoding::Cp932, document, settings, writeHtmlPage);
}

} // namespace tolva::html
