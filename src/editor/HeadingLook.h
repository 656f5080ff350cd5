#pragma once

// Shows headings in the surface as a browser shows them: bold, and in the heading's size where a
// character has the base size (ParagraphAttributes.h). Only the display: the look is laid over
// the heading's characters in its paragraph's layout, so their own formats stay as they are, in
// the document, its files and its pages, and come back when the paragraph is body text again.

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <QTextLayout>

namespace tolva {

class HeadingLook : public QObject {
    Q_OBJECT

public:
    explicit HeadingLook(QObject *parent) : QObject(parent) {}

    // Follows this document's changes from now on, and looks at all of it once.
    void follow(QTextDocument *document);

    // The look of a paragraph: a range over each run of its characters, none for body text.
    static QList<QTextLayout::FormatRange> lookOf(const QTextBlock &block);

private:
    void changed(int from, int removed, int added);
    void lookAt(const QTextBlock &block);
    bool mayHoldHeadings() const;

    QPointer<QTextDocument> m_document;
    bool m_marking = false; // our own layout change, which Qt reports as a change of the text
};

} // namespace tolva
