#pragma once

// The real main window on the offscreen screen, holding one generated document at a time, and
// what a timed run needs around a command: the selection to start from, the layout and repaint
// that the command causes, and the undo that brings the document back for the next run.

#include "app/frmMain.h"

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace tolva::bench {

enum class Selection {
    Whole, // the whole text selected, as Ctrl+A does
    Caret, // an empty selection in the middle of the text
};

class CommandWindow {
public:
    CommandWindow();

    frmMain &window() { return *m_window; }
    RichTextBox &surface();

    // The generated document of this many characters as an RTF file and as Qt's HTML.
    QString rtfPath(int characters);
    const QString &html(int characters);

    // Loads the generated document unless the window holds it untouched already, and lays it
    // out to the end, so that no layout left for later falls into a timed run.
    void ensureDocument(int characters);
    // The window's document is no longer the generated one: the next ensureDocument loads it.
    void forgetDocument() { m_loaded = -1; }

    void select(Selection selection);

    // Runs what the last step posted: the layout and the repaint of the changed part.
    static void settle();
    void finishLayout();

    // Undoes everything since the load and empties both stacks, so every run starts from the
    // same document with the same undo history. False when the text did not come back.
    bool restore();

private:
    struct Generated {
        QString rtfPath;
        QString html;
    };
    const Generated &generated(int characters);

    QTemporaryDir m_folder;
    std::map<int, Generated> m_generated;
    std::unique_ptr<frmMain> m_window;
    int m_loaded = -1;
    int m_loadedCount = 0; // QTextDocument::characterCount() right after the load
};

// The one window of the run, made at first use; closed before the application goes.
CommandWindow &commandWindow();
void closeCommandWindow();

} // namespace tolva::bench
