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
    void append(QStringView piece);
    const QString &text() const { return m_text; }

private:
    QString m_text;
    qsizetype m_firstPair = 0; // no removable pair starts before this index
};

} // namespace tolva::html
