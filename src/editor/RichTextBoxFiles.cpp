// How a text comes onto the surface: every text shown (Open, the file given at start, a recovery
// copy, New, LoadFile) arrives through showText, where the guards for its layout sit. A load
// builds a complete text first and only then replaces the one on screen, so a file that cannot be
// read leaves the document exactly as it was.
#include "editor/RichTextBox.h"

#include "document/Document.h"
#include "editor/HeadingLook.h"
#include "editor/LinkLook.h"
#include "editor/SurfaceParts.h"
#include "rtf/Rtf.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace tolva {

namespace {

// Longer than any word a line can hold at any window width.
constexpr qsizetype kLongestWord = 1000;

// Counts the characters of a run with no place to wrap (no blank, no Japanese character): Qt lays
// such a run out in time that grows with the square of its length when it wraps at word
// boundaries first, and in linear time when it wraps anywhere.
class EndlessRun {
public:
    bool feed(QChar c)
    {
        m_run = c.isSpace() || c.unicode() >= 0x2E80 || c == u'-' ? 0 : m_run + 1;
        return m_run > kLongestWord;
    }
    void breakHere() { m_run = 0; }

private:
    qsizetype m_run = 0;
};

bool holdsEndlessWord(QStringView text)
{
    EndlessRun run;
    return std::any_of(text.begin(), text.end(), [&run](QChar c) { return run.feed(c); });
}

bool holdsEndlessWord(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > kLongestWord && holdsEndlessWord(block.text()))
            return true;
    }
    return false;
}

// The same for pasted HTML before it is imported: a tag is no place to wrap, so a word runs on
// through the usual character formats' tags; any other tag (a paragraph, a line break, a cell)
// ends the run.
bool htmlHoldsEndlessWord(QStringView html)
{
    static const QStringView inlineTags[] = {u"b", u"i", u"u", u"s", u"a", u"em", u"strong", u"span",
                                             u"font", u"sub", u"sup", u"small", u"big", u"strike",
                                             u"del", u"ins", u"mark", u"code"};
    EndlessRun run;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (html[i] != u'<') {
            if (run.feed(html[i]))
                return true;
            continue;
        }
        const qsizetype end = html.indexOf(u'>', i);
        if (end < 0)
            return false;
        QStringView name = html.sliced(i + 1, end - i - 1);
        if (name.startsWith(u'/'))
            name = name.sliced(1);
        qsizetype length = 0;
        while (length < name.size() && name[length].isLetterOrNumber())
            ++length;
        name = name.first(length);
        if (std::none_of(std::begin(inlineTags), std::end(inlineTags),
                         [name](QStringView tag) { return name.compare(tag, Qt::CaseInsensitive) == 0; }))
            run.breakHere();
        i = end;
    }
    return false;
}

} // namespace

FileResult RichTextBox::SaveFile(const QString &path) const
{
    return rtf::saveFile(path, *document());
}

FileResult RichTextBox::LoadFile(const QString &path)
{
    auto loaded = std::make_unique<QTextDocument>();
    loaded->setDefaultFont(Font());
    if (FileResult failure = rtf::loadFile(path, loaded.get()); failure.failed())
        return failure;
    m_document->replaceText(std::move(loaded)); // shown through showText
    return std::nullopt;
}

void RichTextBox::showText()
{
    QTextDocument &text = m_document->text();
    setWrapping(holdsEndlessWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The text stays the document's: setDocument leaves a text alone that the surface does not own.
    setDocument(&text);
    // The caret's width belongs to the text's layout, so each text shown brings Qt's own caret
    // back: the page caret replaces it again.
    setCursorWidth(0);
    m_textSelection = {};
    if (m_linkLook)
        m_linkLook->refresh();
    if (m_headingLook)
        m_headingLook->follow(&text);
    SurfaceParts::textShown(this);
}

void RichTextBox::setWrapping(QTextOption::WrapMode wrap)
{
    QTextDocument &text = m_document->text();
    // Set before the text is laid out: changed afterwards, it would lay the whole text out again.
    // It changes with nothing shown, since the text on screen would be laid out again too (with
    // the square of its run, for an endless word about to go).
    if (wrap != wordWrapMode()) {
        setDocument(&m_blank);
        setWordWrapMode(wrap);
    }
    if (QTextOption option = text.defaultTextOption(); option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        text.setDefaultTextOption(option);
    }
    setDocument(&text);
}

// A paste whose text holds an endless word switches the surface to wrap anywhere before the
// word goes in, as opening such a text does.
void RichTextBox::wrapAnywhereForEndlessPaste(const QMimeData *source)
{
    if (wordWrapMode() == QTextOption::WrapAnywhere)
        return;
    const bool endless = (source->hasText() && holdsEndlessWord(QStringView(source->text())))
        || (source->hasHtml() && htmlHoldsEndlessWord(source->html()));
    if (!endless)
        return;
    const QTextCursor before = textCursor();
    setWrapping(QTextOption::WrapAnywhere);
    QTextCursor restored(document());
    restored.setPosition(before.anchor());
    restored.setPosition(before.position(), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    setCursorWidth(0);
    if (m_linkLook)
        m_linkLook->refresh();
    if (m_headingLook)
        m_headingLook->follow(&m_document->text());
}

} // namespace tolva
