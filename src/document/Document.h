#pragma once

// The document the editor edits (formatted text, page title, page colour, path, base font) and
// its open and save, which the editor's window and tolva-convert share. Pure: no widget, no
// dialog, no words for the user.

#include "document/PageExtras.h"
#include "model/CharModel.h"
#include "text/FileFailure.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace tolva::document {

// The base font of a freshly started editor: the default face at 9 points.
QFont baseFont();
// An empty text in the base font.
std::unique_ptr<QTextDocument> emptyText();

// What opening a pair gave. A missing half is skipped and named in its failure; what it would
// have given is then left to the document it is taken into.
struct Opened {
    QString title;                       // empty when the header or its second line is missing
    PageExtras extras;                   // empty when the header has no such lines
    std::optional<int> backColor;        // nothing: the colour line does not fit 32 bits
    std::unique_ptr<QTextDocument> text; // null when the rich text file could not be read
    FileResult headerFailure;
    FileResult richTextFailure;
    // A half that is there but could not be read (no permission, an I/O error, too large, no
    // RTF). Such an open is refused whole: taken in, a later save under this name would replace
    // the file with what the window showed before.
    FileResult unreadable;

    bool nothingRead() const { return headerFailure.failed() && richTextFailure.failed(); }
    bool refused() const { return unreadable.failed(); }
};

// One document, as a fresh editor starts it: empty text in the base font, white page, no title,
// no path. Title and page colour changes are steps of the text's own undo stack, so the
// surface's undo takes them back in order with the edits. The text stays the document's own; a
// view shows it and follows textReplaced.
class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject *parent = nullptr);

    QTextDocument &text() { return *m_text; }
    const QTextDocument &text() const { return *m_text; }

    const QString &PageTitle() const { return m_title; }
    const PageExtras &Extras() const { return m_extras; }
    int BackColor() const { return m_backColor; }
    const QString &DocPath() const { return m_path; }
    // The base font (text without a face or size of its own shows in it) and its size in points.
    QFont Font() const { return m_text->defaultFont(); }
    double BaseFontSize() const { return Font().pointSizeF(); }

    // Each an undo step when it changes something.
    void setPageTitle(const QString &title);
    void setExtras(const PageExtras &extras);
    // Title and extras as what the title prompt gave: one undo step.
    void setPageDetails(const QString &title, const PageExtras &extras);
    void setBackColor(int color);
    // Where the document was last saved or opened from: not an edit.
    void setDocPath(const QString &path);
    // Sizes that are not positive are ignored.
    void setBaseFontSize(double points);

    // Empties text, title, extras and path and makes the page white, as one undo step. Emits cleared(), and
    // clearUndone() or clearRedone() when undo or redo takes that step back or again.
    void clear();
    // Takes a complete text (a loaded file) in place of the current one, in the current base
    // font and with no undo history.
    void replaceText(std::unique_ptr<QTextDocument> text);
    // Takes what opening documentPath gave; what was skipped keeps its current value. The
    // document then counts as stored.
    void takeOpened(const QString &documentPath, Opened &&opened);

    // Text, title, extras or page colour differ from what was last stored (saved, opened or copied).
    bool isModified() const;
    void markStored();
    // Empty text, no title, no extras, white page.
    bool isEmpty() const;

signals:
    // Anything above changed: the text (edited or replaced), a value, the modified state.
    void changed();
    void textReplaced();
    void backColorChanged(int color);
    void fontChanged(const QFont &font);
    void cleared();
    void clearUndone();
    void clearRedone();

private:
    template <typename T>
    void change(void (Document::*apply)(const T &), const T &before, const T &after);
    void applyPageTitle(const QString &title);
    void applyExtras(const PageExtras &extras);
    void applyBackColor(const int &color);
    void applyDocPath(const QString &path);
    void watchText();

    QTextDocument *m_text;
    QString m_title;
    int m_backColor = kWhite;
    QString m_path;
    PageExtras m_extras;
    QString m_storedTitle;
    PageExtras m_storedExtras;
    int m_storedBackColor = kWhite;
};

// Reads the header at documentPath (a path after the extension rule) and the rich text file
// beside it.
Opened open(const QString &documentPath);

// Writes both files of the pair, neither of them half (see savePair).
FileResult save(const QString &documentPath, const Document &document);

} // namespace tolva::document
