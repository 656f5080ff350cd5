#include "export/PageWalk.h"

#include <QTextDocument>

namespace tolva::html {

CharAttributes attributesAt(const QTextDocument &document, int formatIndex, const QFont &baseFont)
{
    return attributesOf(document.allFormats().at(formatIndex).toCharFormat(), baseFont);
}

qsizetype formatCount(const QTextDocument &document)
{
    return document.allFormats().size();
}

ParagraphWalk::ParagraphWalk(const QTextDocument &document)
    : m_document(document)
{
}

bool ParagraphWalk::next()
{
    m_first = !m_started;
    m_block = m_started ? m_block.next() : m_document.begin();
    m_started = true;
    m_runs.clear();
    if (!m_block.isValid())
        return false;
    if (const int blockFormat = m_block.blockFormatIndex(); blockFormat != m_blockFormat) {
        m_blockFormat = blockFormat;
        m_attributes = paragraphAttributesOf(m_block);
    }
    const bool empty = m_block.length() == 1; // the mark alone: nothing to walk (a third of its cost)
    m_text = empty ? QString() : m_block.text();
    const int blockStart = empty ? 0 : m_block.position();
    // A block's own format is a search from the root of Qt's fragment tree: each is asked for once,
    // as the mark of the paragraph before, and only an empty paragraph needs its own.
    int lastFormat = -1;
    if (empty)
        lastFormat = m_first ? m_block.charFormatIndex() : m_markFormat;
    for (auto it = empty ? QTextBlock::iterator() : m_block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        lastFormat = fragment.charFormatIndex();
        const QStringView text = QStringView(m_text).sliced(fragment.position() - blockStart, fragment.length());
        m_runs.push_back({lastFormat, text, std::nullopt});
        if (text.contains(QChar::ObjectReplacementCharacter))
            m_runs.back().picture = pictureOf(fragment.charFormat());
    }
    const QTextBlock following = m_block.next();
    if (following.isValid()) { // the paragraph mark: its format is the one the next block reports
        m_markFormat = following.charFormatIndex();
        m_runs.push_back({m_markFormat, QStringView(u"\r\n"), std::nullopt});
    } else {
        m_runs.push_back({lastFormat, QStringView(), std::nullopt});
    }
    return true;
}

} // namespace tolva::html
