/*
 * Maps each PageType to its dialog filter, file ending, stored name and writer. The UTF-8 page
 * pairs writeUtf8Page with PageEncoding::Utf8, and the other pairs writeHtmlPage with Cp932.
 * pageFilter and pageTypeAt agree on order: index 0 is the first type and index 1 the other.
 */
#include "export/PageType.h"

#include "export/PageFile.h"
#include "export/Utf8Page.h"

namespace tolva::html {

namespace {

QString filterPair(PageType type)
{
    // Each pair is a description, a NUL, then patterns; only the Shift_JIS pair also offers *.htm.
    return type == PageType::Utf8
        ? QStringLiteral("Webページ (UTF-8、おすすめ) (*.html)") + QChar(u'\0') + QStringLiteral("*.html")
        : QStringLiteral("Webページ Shift_JIS (古いサーバー向け) (*.htm;*.html)") + QChar(u'\0')
            + QStringLiteral("*.htm;*.html");
}

PageType other(PageType type)
{
    return type == PageType::Utf8 ? PageType::ShiftJis : PageType::Utf8;
}

} // namespace

QString pageFilter(PageType first)
{
    return filterPair(first) + QChar(u'\0') + filterPair(other(first));
}

PageType pageTypeAt(PageType first, int filterIndex)
{
    // Any index but 1, such as -1 or 0, gives the first type.
    return filterIndex == 1 ? other(first) : first;
}

QString pageTargetPath(PageType type, const QString &chosenPath)
{
    const QString path = htmlTargetPath(chosenPath);
    // A changed length means htmlTargetPath appended an ending, so the UTF-8 page takes ".html" on
    // the chosen path instead: "a" becomes "a.html".
    if (type == PageType::Utf8 && path.size() != chosenPath.size())
        return chosenPath + QStringLiteral(".html");
    return path;
}

QString pageTypeName(PageType type)
{
    return type == PageType::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("SHIFT_JIS");
}

PageType pageTypeNamed(const QString &name)
{
    return name == pageTypeName(PageType::ShiftJis) ? PageType::ShiftJis : PageType::Utf8;
}

QString pageText(PageType type, const QTextDocument &document, const PageSettings &settings)
{
    return collectPage(document, settings, type == PageType::Utf8 ? writeUtf8Page : writeHtmlPage);
}

FileResult savePage(PageType type, const QString &path, const QTextDocument &document, const PageSettings &settings,
                    EditedPictures edited, QString *picturesFolder)
{
    return savePageFile(path, type == PageType::Utf8 ? PageEncoding::Utf8 : PageEncoding::Cp932, document, settings,
                        type == PageType::Utf8 ? writeUtf8Page : writeHtmlPage, edited, picturesFolder);
}

} // namespace tolva::html
