// How a text comes onto the surface: every text shown (Open, the file given at start, a recovery
// copy, New, LoadFile) arrives through showText, where the guards for its layout sit. A load
// builds a complete text first and only then replaces the one on screen, so a file that cannot be
// read leaves the document exactly as it was.
#include "editor/RichTextBox.h"

#include "document/Document.h"
#include "editor/HeadingLook.h"
#include "editor/LinkLook.h"
#include "rtf/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <memory>

namespace tolva {

namespace {

// Longer than any word a line can hold at any window width.
constexpr qsizetype kLongestWord = 1000;

// Whether a paragraph holds a run of characters with no place to wrap (no blank, no Japanese
// character): Qt lays such a run out in time that grows with the square of its length when it
// wraps at word boundaries first, and in linear time when it wraps anywhere.
bool holdsEndlessWord(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kLongestWord)
            continue;
        qsizetype run = 0;
        for (const QChar c : block.text()) {
            run = c.isSpace() || c.unicode() >= 0x2E80 || c == u'-' ? 0 : run + 1;
            if (run > kLongestWord)
                return true;
        }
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
    const QTextOption::WrapMode wrap =
        holdsEndlessWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Set before the text is shown: changed afterwards, it would lay the whole text out again. It
    // changes with nothing shown, since the text on screen would be laid out again too (with the
    // square of its run, for an endless word about to go).
    if (wrap != wordWrapMode()) {
        setDocument(&m_blank);
        setWordWrapMode(wrap);
    }
    if (QTextOption option = text.defaultTextOption(); option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        text.setDefaultTextOption(option);
    }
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
}

} // namespace tolva
