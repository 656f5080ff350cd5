#include "paste/PastedHtml.h"

#include "paste/CssSize.h"
#include "model/HtmlSize.h"
#include "paste/HtmlTag.h"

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

class Resolver {
public:
    static constexpr size_t kMaxDepth = 512;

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
        startTag(tag, m_html.mid(open, end - open));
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
        const qsizetype end = copyThrough(open, u">");
        const QString name = tagName(m_html.mid(open + 2, end - open - 2));
        // Unmatched end tags are ignored, as browsers do; a match closes what was left open in it.
        const auto match = std::find_if(m_stack.rbegin(), m_stack.rend(),
                                        [&](const Frame &frame) { return frame.name == name; });
        if (match != m_stack.rend())
            m_stack.erase(std::prev(match.base()), m_stack.end());
        return end;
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
        if (!tag.selfClosing && !isVoidElement(tag.name) && m_stack.size() < kMaxDepth)
            m_stack.push_back(std::move(frame));
    }

    QStringView m_html;
    QString m_out;
    Frame m_root;
    std::vector<Frame> m_stack;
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
