#pragma once

// One line of the page as the walk collects it: after each appended piece, every "</B><B>" is
// removed, then every "</I><I>", "</U><U>" and "</S><S>", each a single left-to-right pass.
// A removal can make a new pair that stays until the next piece's passes, so the result depends
// on when the passes run, not only on the final text; this runs them exactly as often, but only
// over the tail of the line that they can change.

#include <QString>
#include <QStringView>

namespace tolva::html {

class LineCell {
public:
    // A piece is appended to text() between begin() and end(); end() runs the passes. A piece
    // made of tags around one character holds no pair of its own unless a face name in its tags
    // has a '<' (tagsMayHoldPair).
    void begin() { m_before = m_text.size(); }
    QString &text() { return m_text; }
    void end(bool tagsMayHoldPair = true);

    void append(QStringView piece)
    {
        begin();
        m_text += piece;
        end();
    }

    void clear()
    {
        m_text.truncate(0); // keeps the buffer, unlike clear()
        m_before = 0;
        m_firstPair = 0;
    }

private:
    QString m_text;
    qsizetype m_before = 0;
    qsizetype m_firstPair = 0; // no removable pair starts before this index
};

} // namespace tolva::html
