// The surface's rich text files. A load builds a complete text first and only then replaces the
// one on screen, so a file that cannot be read leaves the document exactly as it was.
#include "editor/RichTextBox.h"

#include "document/Document.h"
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
    // Set before the document is shown: changed afterwards, it would lay the whole text out again.
    setWordWrapMode(holdsEndlessWord(*loaded) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->replaceText(std::move(loaded));
    return std::nullopt;
}

} // namespace tolva
