#pragma once

// Shows links in the surface as a browser shows them: underlined, and in the anchors' blue
// unless the text has a colour of its own. Only the display: the look is painted over the
// text as extra selections, so the document, its files and its pages keep the user's own
// colour and underline.

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

namespace tolva {

class LinkLook : public QObject {
    Q_OBJECT

public:
    // Follows the surface's text, whichever document it shows.
    explicit LinkLook(QTextEdit *surface);

    // Looks again soon: once for any number of changes in a row.
    void refresh() { m_timer.start(); }

    // The look of linked text stored in that format, over the format.
    static QTextCharFormat lookOf(const QTextCharFormat &stored);
    // One extra selection per run of linked characters of the document.
    static QList<QTextEdit::ExtraSelection> linkSelections(QTextDocument &document);

private:
    void apply();

    QTextEdit *m_surface;
    QTimer m_timer;
};

} // namespace tolva
