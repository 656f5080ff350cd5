#include "export/Utf8Page.h"

#include "export/ColorToHtml.h"
#include "export/LinkHref.h"
#include "export/PageDescription.h"
#include "export/PageLists.h"
#include "export/PagePictures.h"
#include "export/PageWalk.h"
#include "export/Utf8Styles.h"
#include "model/PageIcon.h"

#include <array>

namespace tolva::html {

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

// By alignment code.
constexpr std::array<QStringView, 3> kAlignments{u"left", u"right", u"center"};

// Whether a browser draws anything of the text: a paragraph of blanks alone would collapse to no
// line at all, where the other page shows an empty line.
bool showsSomething(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r')
            return true;
    }
    return false;
}

QString head(const QTextDocument &document, const PageSettings &settings)
{
    QString head = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
                                  "<meta name=\"generator\" content=\"Tolva 2000 EDITOR\">\r\n<title>");
    appendEscaped(head, settings.title.trimmed().isEmpty() ? untitledPageTitle() : settings.title);
    head += QStringLiteral("</title>\r\n");
    if (const QString description = pageDescription(document, settings.description); !description.isEmpty()) {
        head += QStringLiteral("<meta name=\"description\" content=\"");
        appendEscaped(head, description, Escape::Attribute);
        head += QStringLiteral("\">\r\n");
    }
    // Only an icon the user gave: a link to a file that is not there would be a request that fails.
    if (isPageIconAddress(settings.icon)) {
        head += QStringLiteral("<link rel=\"icon\" href=\"");
        head += settings.icon;
        head += QStringLiteral("\">\r\n");
    }
    // Paragraphs follow each other as the lines of the other page do, without a gap between them.
    // Pictures shrink to a narrow screen in proportion (their width and height attributes still
    // reserve their place while they load), so no phone scrolls the page sideways.
    head += QStringLiteral("<style>p{margin:0}img{max-width:100%;height:auto}</style>\r\n</head>\r\n"
                           "<body style=\"background-color:");
    head += ColorToHtml(settings.backColor);
    // The whole text is the page's main content: readers and their tools find it as such.
    head += QStringLiteral("\">\r\n<main>\r\n");
    return head;
}

} // namespace

QString untitledPageTitle()
{
    return QStringLiteral("無題");
}

bool writeUtf8Page(const QTextDocument &document, const PageSettings &settings,
                   const std::function<bool(QStringView)> &output)
{
    const QString baseFace = settings.baseFont.family();
    FormatTable<QString> spans(document, settings.baseFont, [&baseFace](const CharAttributes &attributes) {
        const QString style = inlineStyle(attributes, baseFace);
        return style.isEmpty() ? QString() : QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
    });
    FormatTable<QString> anchors(document, settings.baseFont, [](const CharAttributes &attributes) {
        if (attributes.link.isEmpty())
            return QString();
        return QStringLiteral("<a href=\"") + hrefValue(attributes.link) + QStringLiteral("\">");
    });
    PictureTags pictures(settings.picturesFolder, TagCase::Lower);
    QString out = head(document, settings);
    out.reserve(kFlushSize + 4096);
    ParagraphWalk paragraph(document);
    ListNesting lists(TagCase::Lower);
    while (paragraph.next()) {
        // A heading is an h1 to h3 element where others are a p element; a list item is either,
        // in its li (PageLists.h).
        const ParagraphAttributes &attributes = paragraph.attributes();
        lists.enter(out, attributes);
        const QString element = attributes.isHeading() ? QStringLiteral("h") + QString::number(attributes.headingLevel())
                                                       : QStringLiteral("p");
        out += u'<';
        out += element;
        out += u" style=\"text-align:";
        out += kAlignments.at(size_t(attributes.alignment));
        out += u"\">";
        // Neighbouring runs in formats that show alike share one element; the last run is the
        // paragraph mark or the end position, which the paragraph element stands for.
        // A link's element stands around the spans of its run of characters.
        const QString *open = nullptr;
        const QString *openAnchor = nullptr;
        const std::vector<ParagraphWalk::Run> &runs = paragraph.runs();
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            const QString &span = spans.at(runs[i].formatIndex);
            const QString &anchor = anchors.at(runs[i].formatIndex);
            const bool newAnchor = !openAnchor || *openAnchor != anchor;
            if (!open || *open != span || newAnchor) {
                if (open && !open->isEmpty())
                    out += u"</span>";
                if (newAnchor) {
                    if (openAnchor && !openAnchor->isEmpty())
                        out += u"</a>";
                    out += anchor;
                    openAnchor = &anchor;
                }
                out += span;
                open = &span;
            }
            if (runs[i].picture)
                pictures.appendRun(out, runs[i].text, *runs[i].picture,
                                   [](QString &to, QStringView part) { appendEscaped(to, part); });
            else
                appendEscaped(out, runs[i].text);
        }
        if (open && !open->isEmpty())
            out += u"</span>";
        if (openAnchor && !openAnchor->isEmpty())
            out += u"</a>";
        if (!showsSomething(paragraph.text()))
            out += u"<br>";
        out += u"</";
        out += element;
        out += u">\r\n";
        if (out.size() >= kFlushSize) {
            if (!output(out))
                return false;
            out.truncate(0);
        }
    }
    lists.closeAll(out);
    out += u"</main>\r\n</body>\r\n</html>\r\n";
    return output(out);
}

} // namespace tolva::html
