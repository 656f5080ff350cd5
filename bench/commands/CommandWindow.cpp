/*
 * Owns the main window, shown maximized, and the generated documents, which are cached per
 * character count as an RTF file in a temporary folder and as HTML. ensureDocument loads a
 * document and restore undoes back to it. Both then finish the layout and process events, so work
 * left from one step does not fall into the next timed run. commandWindow creates the single
 * instance on first use, and closeCommandWindow deletes it.
 */
#include "CommandWindow.h"

#include "RandomDocument.h"
#include "editor/RichTextBox.h"
#include "rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace tolva::bench {

CommandWindow::CommandWindow()
    : m_window(std::make_unique<frmMain>())
{
    m_window->showMaximized();
    // Lets the first show's layout and paint finish before any run.
    settle();
}

RichTextBox &CommandWindow::surface()
{
    return *m_window->txtMain;
}

const CommandWindow::Generated &CommandWindow::generated(int characters)
{
    // operator[] makes an empty entry on first use; an empty rtfPath marks it as not yet
    // generated. A failed save exits the program, so no half-made entry is returned.
    auto &made = m_generated[characters];
    if (made.rtfPath.isEmpty()) {
        QTextDocument document;
        QFont base(defaultFaceName());
        base.setPointSizeF(9);
        document.setDefaultFont(base);
        // The fixed seed gives the same text for a size on every run.
        testing::fillRandomDocument(document, {.characters = characters, .seed = 2024});
        made.rtfPath = m_folder.filePath(QStringLiteral("document-%1.tolva").arg(characters));
        if (const FileResult failure = rtf::saveFile(made.rtfPath, document); failure.failed()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(made.rtfPath), qPrintable(failure->systemText));
            std::exit(1);
        }
        // Taken from the same QTextDocument as the RTF file, so both load sides carry the same
        // content.
        made.html = document.toHtml();
    }
    return made;
}

QString CommandWindow::rtfPath(int characters)
{
    return generated(characters).rtfPath;
}

const QString &CommandWindow::html(int characters)
{
    return generated(characters).html;
}

void CommandWindow::ensureDocument(int characters)
{
    if (m_loaded == characters)
        return;
    const QString path = rtfPath(characters);
    if (const FileResult failure = surface().LoadFile(path); failure.failed()) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(path), qPrintable(failure->systemText));
        std::exit(1);
    }
    // Delivers pending deferred deletions here rather than inside a later timed run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    finishLayout();
    settle();
    m_loaded = characters;
    // restore compares against this count.
    m_loadedCount = surface().document()->characterCount();
}

void CommandWindow::select(Selection selection)
{
    RichTextBox &box = surface();
    if (selection == Selection::Whole) {
        box.selectAll();
        return;
    }
    const QTextDocument *document = box.document();
    // For example, 10,001 characters gives 5000. If a low surrogate sits there, the caret moves to
    // 5001, after the pair.
    int middle = document->characterCount() / 2;
    if (document->characterAt(middle).isLowSurrogate())
        ++middle; // never between the halves of a pair
    QTextCursor cursor(box.document());
    cursor.setPosition(middle);
    box.setTextCursor(cursor);
}

void CommandWindow::settle()
{
    // Twice: what the first pass delivers may post the repaint.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void CommandWindow::finishLayout()
{
    // Asking for documentSize lays out the document to its end.
    surface().document()->documentLayout()->documentSize();
}

bool CommandWindow::restore()
{
    QTextDocument *document = surface().document();
    while (document->isUndoAvailable())
        document->undo();
    document->clearUndoRedoStacks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    finishLayout();
    settle();
    // Only the character count is compared, not the text itself.
    return document->characterCount() == m_loadedCount;
}

namespace {
CommandWindow *current = nullptr;
} // namespace

CommandWindow &commandWindow()
{
    if (!current)
        current = new CommandWindow;
    return *current;
}

void closeCommandWindow()
{
    delete current;
    current = nullptr;
}

} // namespace tolva::bench
