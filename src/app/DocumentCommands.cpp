#include "app/DocumentCommands.h"

#include "app/FailureMessages.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modCmOpen.h"
#include "sysdialogs/modCmSave.h"

#include <QAbstractUndoItem>
#include <QDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace tolva {

namespace {

// What the main window keeps of a document beside the surface's text.
struct PageState {
    QString title;
    int backColor = kWhite;
    QString docPath;

    static PageState of(EditorHost &host)
    {
        return {host.pageTitle(), host.surface().BackColor(), host.docPath()};
    }
    void applyTo(EditorHost &host) const
    {
        host.pageTitle() = title;
        host.surface().setBackColor(backColor);
        host.docPath() = docPath;
    }
};

// Title, page colour and path live outside the text document; this step on the document's own
// undo stack brings them back together with the text.
class PageStateChange final : public QAbstractUndoItem {
public:
    PageStateChange(EditorHost &host, PageState before, PageState after)
        : m_host(host)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void undo() override { m_before.applyTo(m_host); }
    void redo() override { m_after.applyTo(m_host); }

private:
    EditorHost &m_host;
    PageState m_before;
    PageState m_after;
};

void applyOpened(EditorHost &host, const QString &path, document::Opened &opened)
{
    host.docPath() = path;
    host.pageTitle() = opened.title;
    RichTextBox &surface = host.surface();
    if (opened.backColor)
        surface.setBackColor(*opened.backColor);
    if (opened.text)
        surface.adoptDocument(opened.text.release());
    host.setCaption(document::stemOf(path));
    host.documentStored();
}

} // namespace

void NewDocument(EditorHost &host)
{
    host.aboutToDropDocument();
    RichTextBox &surface = host.surface();
    QTextDocument *text = surface.document();
    const PageState before = PageState::of(host);
    const PageState after;

    // Cleared by editing, not by replacing the document, so that one undo brings it all back.
    QTextCursor cursor(text);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    text->appendUndoItem(new PageStateChange(host, before, after));
    cursor.endEditBlock();
    after.applyTo(host);

    // Typing starts as in a freshly started editor: base font, plain, black.
    surface.setSelStart(0);
    surface.setCurrentCharFormat(QTextCharFormat());
}

void OpenDocument(EditorHost &host)
{
    const QString chosen = ShowOpenDialog(host.dialogOwner(), document::documentFilter(), QDir::currentPath(),
                                          QString());
    if (chosen.isEmpty())
        return;
    const QString path = document::documentPathFor(chosen);
    host.aboutToDropDocument();
    // Whatever cannot be read is skipped without a word: the window keeps what it showed.
    document::Opened opened = document::open(path);
    applyOpened(host, path, opened);
}

void OpenGivenDocument(EditorHost &host, const QString &chosen)
{
    const QString path = document::documentPathFor(chosen);
    document::Opened opened = document::open(path);
    if (opened.nothingRead()) {
        systemDialogs().showError(host.dialogOwner(),
                                  failureMessage(FailedCommand::OpenGivenDocument, *opened.headerFailure));
        return;
    }
    host.aboutToDropDocument();
    applyOpened(host, path, opened);
}

void SaveDocument(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    const QString chosen = ShowSaveDialog(owner, document::documentFilter(), QDir::currentPath());
    if (chosen.isEmpty())
        return;
    host.docPath() = document::documentPathFor(chosen);
    const QString path = host.docPath();

    RichTextBox &surface = host.surface();
    if (const FileResult failure = document::save(path, *surface.document(), host.pageTitle(), surface.BackColor());
        failure.failed()) {
        systemDialogs().showError(owner, failureMessage(FailedCommand::SaveDocument, *failure));
        return;
    }
    host.setCaption(document::stemOf(path));
    host.documentStored();
}

} // namespace tolva
