#include "paste/PastedHtml.h"

#include "paste/CssSize.h"
#include "model/HtmlSize.h"
#include "paste/HtmlTag.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tolva {

namespace {

// What an element passes on to what it holds.
struct Frame {
    QString name;
    double pixels = kMediumPixels;
    bool underline = false;
    bool strike = false;
};

bool isHeadingElement(QStringView name)
{
    return name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6';
}

QString decorationText(bool underline, bool strike)
{
    if (underline && strike)
        return QStringLiteral("underline line-through");
    if (underline)
        return QStringLiteral("underline");
    return strike ? QStringLiteral("line-through") : QStringLiteral("none");
}

// Elements whose end the importer implies when a like one starts (as browsers do): a run of them
// never nests deeper.
bool endIsImplied(QStringView name)
{
    static constexpr std::array<QStringView, 14> kImplied{u"p", u"li", u"dt", u"dd", u"tr", u"td", u"th",
                                                          u"thead", u"tbody", u"tfoot", u"option", u"optgroup",
                                                          u"colgroup", u"caption"};
    return std::find(kImplied.begin(), kImplied.end(), name) != kImplied.end();
}

// Elements that shape the text into paragraphs, lists and tables, or that hold a picture: what a
// paste keeps even when it is given no formatting.
bool shapesText(QStringView name)
{
    static constexpr std::array<QStringView, 22> kShaping{
        u"br", u"p", u"div", u"li", u"ul", u"ol", u"dl", u"dt", u"dd", u"table", u"tr", u"td", u"th",
        u"pre", u"blockquote", u"hr", u"img", u"body", u"html", u"head", u"title", u"meta"};
    return std::find(kShaping.begin(), kShaping.end(), name) != kShaping.end() || isHeadingElement(name);
}

class Resolver {
public:
    static constexpr size_t kMaxDepth = 512;
    // Qt's importer takes time that grows with the square of the nesting (40,000 nested spans took
    // 15 s): it is given no more than this depth (see importNested). No page a person reads nests
    // its formats anywhere near so deep.
    static constexpr qsizetype kMaxImportedDepth = 128;
    // Qt's importer builds a node for every element and grows heavy on millions of them (a 50 MB
    // run of sibling <b> took minutes and gigabytes): past this many elements, one that only
    // formats is left out and its text goes in plain.
    static constexpr qsizetype kMaxImportedElements = 200000;

    explicit Resolver(QStringView html) : m_html(html) {}

    QString run()
    {
        m_out.reserve(m_html.size() + m_html.size() / 8);
        qsizetype pos = 0;
        while (pos < m_html.size()) {
            const qsizetype open = m_html.indexOf(u'<', pos);
            if (open < 0) {
                m_out += m_html.mid(pos);
                break;
            }
            m_out += m_html.mid(pos, open - pos);
            pos = markup(open);
        }
        return m_out;
    }

private:
    const Frame &parent() const { return m_stack.empty() ? m_root : m_stack.back(); }

    // Copies or rewrites the markup at `open` and returns where the text after it starts.
    qsizetype markup(qsizetype open)
    {
        const QStringView rest = m_html.mid(open);
        if (rest.startsWith(u"<!--"))
            return copyThrough(open, u"-->");
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?"))
            return copyThrough(open, u">");
        if (rest.startsWith(u"</"))
            return endTag(open);
        HtmlTag tag;
        const qsizetype end = readStartTag(m_html, open, tag);
        if (end < 0) { // a lone '<' is text
            m_out += u'<';
            return open + 1;
        }
        const QStringView original = m_html.mid(open, end - open);
        if (m_importedElements >= kMaxImportedElements && !shapesText(tag.name) && !isRawTextElement(tag.name)) {
            if (!tag.selfClosing && !isVoidElement(tag.name))
                ++m_leftOut[tag.name];
            return end;
        }
        ++m_importedElements;
        if (!tag.selfClosing && !isVoidElement(tag.name) && !endIsImplied(tag.name) && !isRawTextElement(tag.name)
            && !importNested(tag.name, original))
            return end; // the same element again past the bound: it would add nothing
        startTag(tag, original);
        if (isRawTextElement(tag.name) && !tag.selfClosing)
            return copyRawText(end, tag.name);
        return end;
    }

    qsizetype copyThrough(qsizetype from, QStringView terminator)
    {
        const qsizetype found = m_html.indexOf(terminator, from);
        const qsizetype end = found < 0 ? m_html.size() : found + terminator.size();
        m_out += m_html.mid(from, end - from);
        return end;
    }

    qsizetype copyRawText(qsizetype from, const QString &name)
    {
        const QString closing = QStringLiteral("</") + name;
        const qsizetype found = m_html.indexOf(closing, from, Qt::CaseInsensitive);
        const qsizetype end = found < 0 ? m_html.size() : found;
        m_out += m_html.mid(from, end - from);
        return end;
    }

    qsizetype endTag(qsizetype open)
    {
        const qsizetype found = m_html.indexOf(u'>', open);
        const qsizetype end = found < 0 ? m_html.size() : found + 1;
        const QString name = tagName(m_html.mid(open + 2, end - open - 2));
        if (auto left = m_leftOut.find(name); left != m_leftOut.end() && *left > 0) {
            --*left; // the end of an element left out past the element bound
            return end;
        }
        if (!importEnd(name))
            return end; // the end of an element already closed at the depth bound
        m_out += m_html.mid(open, end - open);
        // Unmatched end tags are ignored, as browsers do; a match closes what was left open in it.
        // Counted first, so that a run of unmatched ones never searches the stack.
        if (m_frameCount.value(name) == 0)
            return end;
        while (!m_stack.empty()) {
            const QString closed = m_stack.back().name;
            m_stack.pop_back();
            --m_frameCount[closed];
            if (closed == name)
                break;
        }
        return end;
    }

    // Past the bound, the elements the importer is not given are kept in order, deepest last, as
    // runs of one name; of them only the deepest kept element (at the bound) is open in the
    // importer. An element past the bound that repeats it exactly is left out (a run of a
    // hundred thousand <div> or <span> costs nothing); any other takes its place, which is closed
    // first (as browsers place elements past their own bound), so that it still formats what it
    // holds. Either way the importer's depth stays bounded, and the end tags of the elements it
    // was not given, or that were closed early, never reach it.
    struct Beyond {
        QString name;
        qsizetype count = 1;
        bool shown = false; // the element open at the bound
    };

    bool atBound() const { return qsizetype(m_imported.size()) >= kMaxImportedDepth || !m_beyond.empty(); }

    void keepBeyond(const QString &name)
    {
        if (!m_beyond.empty() && !m_beyond.back().shown && m_beyond.back().name == name)
            ++m_beyond.back().count;
        else
            m_beyond.push_back({name, 1, false});
    }

    // Whether the start tag goes to the importer.
    bool importNested(const QString &name, QStringView original)
    {
        if (!atBound()) {
            m_imported.push_back(name);
            ++m_importedCount[name];
            if (qsizetype(m_imported.size()) == kMaxImportedDepth)
                m_shownTag = original.toString();
            return true;
        }
        const bool shownOpen = qsizetype(m_imported.size()) >= kMaxImportedDepth;
        if (shownOpen && original == m_shownTag) {
            keepBeyond(name);
            return false;
        }
        if (shownOpen) {
            const QString deepest = popImported();
            m_out += QStringLiteral("</") + deepest + u'>';
            // The shown one, where it stands among those kept, is no longer open; the one that
            // reached the bound first is not among them, and holds them all.
            if (m_shownAt >= 0)
                m_beyond[size_t(m_shownAt)].shown = false;
            else
                m_beyond.insert(m_beyond.begin(), {deepest, 1, false});
        }
        m_beyond.push_back({name, 1, true});
        m_shownAt = qsizetype(m_beyond.size()) - 1;
        m_shownTag = original.toString();
        m_imported.push_back(name);
        ++m_importedCount[name];
        return true;
    }

    // Whether an end tag goes to the importer.
    bool importEnd(const QString &name)
    {
        if (!m_beyond.empty()) {
            Beyond &deepest = m_beyond.back();
            if (deepest.name == name) {
                const bool shown = deepest.shown;
                if (shown)
                    popImported();
                if (--deepest.count == 0)
                    m_beyond.pop_back();
                if (shown)
                    m_shownAt = -1;
                return shown;
            }
            m_beyond.clear(); // ends out of order: what is open in the importer rules from here
            m_shownAt = -1;
        }
        if (m_importedCount.value(name) > 0) {
            while (!m_imported.empty() && popImported() != name) {
            }
        }
        return true;
    }

    QString popImported()
    {
        QString name = m_imported.back();
        m_imported.pop_back();
        --m_importedCount[name];
        return name;
    }

    void startTag(HtmlTag &tag, QStringView original)
    {
        const Frame &outer = parent();
        Frame frame{tag.name, outer.pixels, outer.underline, outer.strike};
        bool sized = false;
        bool rewritten = false;
        // A heading becomes the paragraph's kind, its characters keeping the size and weight
        // around it: Qt's importer would make them bold and larger.
        const bool heading = isHeadingElement(tag.name);
        if (heading)
            sized = true;
        if (tag.name == u"font") {
            if (const QString *size = tag.value(u"size")) {
                if (const std::optional<int> step = fontElementSize(*size)) {
                    frame.pixels = browserPixelsOfHtmlSize(*step);
                    sized = true;
                } else {
                    tag.remove(u"size"); // browsers ignore it; Qt would read it as size 0
                    rewritten = true;
                }
            }
        } else if (tag.name == u"big" || tag.name == u"small") {
            frame.pixels = tag.name == u"big" ? outer.pixels * kLargerRatio : outer.pixels / kLargerRatio;
            sized = true;
        }

        // Qt's text-decoration sets every line anew, so an element that declares one, or that
        // strikes, is given all the lines that browsers draw through it, its own and around it.
        bool underline = tag.name == u"u" || tag.name == u"ins" || (tag.name == u"a" && tag.value(u"href"));
        bool strike = tag.name == u"s" || tag.name == u"strike" || tag.name == u"del";
        bool decorates = strike || tag.name == u"ins";

        std::vector<CssDeclaration> declarations;
        if (const QString *style = tag.value(u"style"))
            declarations = parseDeclarations(*style);
        std::vector<CssDeclaration> kept;
        for (const CssDeclaration &d : declarations) {
            if (d.property == u"font-size") {
                // Written again below when readable; Qt would misread what browsers ignore.
                if (const std::optional<double> pixels = cssFontSizePixels(d.value, outer.pixels)) {
                    frame.pixels = *pixels;
                    sized = true;
                }
                rewritten = true;
                continue;
            }
            if (d.property == u"text-decoration" || d.property == u"text-decoration-line") {
                decorates = true;
                underline = underline || d.value.contains(u"underline", Qt::CaseInsensitive);
                strike = strike || d.value.contains(u"line-through", Qt::CaseInsensitive);
                continue;
            }
            kept.push_back(d);
        }
        frame.underline = outer.underline || underline;
        frame.strike = outer.strike || strike;

        if (!rewritten && !sized && !heading && !decorates) {
            m_out += original;
        } else {
            if (heading)
                kept.insert(kept.begin(), {QStringLiteral("font-weight"), QStringLiteral("normal")});
            if (sized)
                kept.push_back({QStringLiteral("font-size"), cssPointsText(frame.pixels)});
            if (decorates)
                kept.push_back({QStringLiteral("text-decoration"), decorationText(frame.underline, frame.strike)});
            if (!kept.empty() || tag.value(u"style"))
                tag.setValue(QStringLiteral("style"), declarationsText(kept));
            m_out += startTagText(tag);
        }
        // Deeper elements take what the deepest kept one passes on; the bound keeps end tags,
        // which search the stack, cheap on any input.
        if (!tag.selfClosing && !isVoidElement(tag.name) && m_stack.size() < kMaxDepth) {
            ++m_frameCount[frame.name];
            m_stack.push_back(std::move(frame));
        }
    }

    QStringView m_html;
    QString m_out;
    Frame m_root;
    std::vector<Frame> m_stack;
    QHash<QString, int> m_frameCount;    // frames in m_stack by element name
    std::vector<QString> m_imported;     // the nesting elements handed to the importer, still open
    QHash<QString, int> m_importedCount; // by element name
    std::vector<Beyond> m_beyond;        // past the bound (see importNested)
    qsizetype m_shownAt = -1;            // its entry in m_beyond, if it has one
    QString m_shownTag;                  // the start tag of the element open at the bound
    qsizetype m_importedElements = 0;    // start tags handed to the importer
    QHash<QString, qsizetype> m_leftOut; // elements left out past that bound, still open, by name
};

} // namespace

QString resolvePastedHtml(QStringView html)
{
    return Resolver(html).run();
}

namespace {

// The format with its size on the scale; nothing when it gives no size.
std::optional<QTextCharFormat> snappedFormat(QTextCharFormat format)
{
    std::optional<int> size;
    // Point sizes first: the rewritten elements carry theirs, which their contents inherit.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        size = htmlSizeOfPixels(format.fontPointSize() * kPixelsPerPoint);
    else if (format.intProperty(QTextFormat::FontPixelSize) > 0)
        size = htmlSizeOfPixels(format.intProperty(QTextFormat::FontPixelSize));
    else if (format.hasProperty(QTextFormat::FontSizeAdjustment)) // Qt's steps: 0 is size 3
        size = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 3, kSmallestHtmlSize,
                          kLargestHtmlSize);
    if (!size)
        return std::nullopt;
    format.clearProperty(QTextFormat::FontPixelSize);
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.setFontPointSize(pointSizeOfHtmlSize(*size));
    return format;
}

} // namespace

void snapSizesToScale(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph's mark (its block format's characters) pastes as the break before it.
        cursor.setPosition(block.position());
        if (const std::optional<QTextCharFormat> mark = snappedFormat(block.charFormat()))
            cursor.setBlockCharFormat(*mark);
        // Formats change, positions do not: the fragments are read first, then set.
        struct Run {
            int start;
            int end;
            QTextCharFormat format;
        };
        std::vector<Run> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const std::optional<QTextCharFormat> format = snappedFormat(fragment.charFormat()))
                runs.push_back({fragment.position(), fragment.position() + fragment.length(), *format});
        }
        for (const Run &run : runs) {
            cursor.setPosition(run.start);
            cursor.setPosition(run.end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format);
        }
    }
}

} // namespace tolva
