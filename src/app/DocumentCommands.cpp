/*
 * Runs the New, Open, open-at-start and Save commands on the host's document and surface. A
 * command that replaces the document calls aboutToDropDocument only after the new content was read
 * without refusal, so a refused open leaves the window as it was. Both open paths share
 * applyOpened, which hands the read pair to the document and sets the caption from the path's
 * stem.
 */
#include "app/DocumentCommands.h"

#include "app/FailureMessages.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modCmOpen.h"
#include "sysdialogs/modCmSave.h"

#include <QDir>
#include <QTextCharFormat>

namespace tolva {

namespace {

void applyOpened(EditorHost &host, const QString &path, document::Opened &opened)
{
    // opened is moved from here, so the caller must not use it afterwards.
    host.document().takeOpened(path, std::move(opened));
    host.setCaption(document::stemOf(path));
}

} // namespace

void NewDocument(EditorHost &host)
{
    host.aboutToDropDocument();
    host.document().clear();

    // Typing starts as in a freshly started editor: base font, plain, black.
    RichTextBox &surface = host.surface();
    surface.setSelStart(0);
    surface.setCurrentCharFormat(QTextCharFormat());
}

void OpenDocument(EditorHost &host)
{
    const QString chosen = ShowOpenDialog(host.dialogOwner(), document::documentFilter(), QDir::currentPath(),
                                          QString());
    // An empty choice means the dialog was cancelled, and nothing changes.
    if (chosen.isEmpty())
        return;
    // The dialog's choice is turned into the document path that open and save work with.
    const QString path = document::documentPathFor(chosen);
    // A missing half is skipped without a word: the window keeps what it showed for it.
    document::Opened opened = document::open(path);
    if (opened.refused()) {
        systemDialogs().showError(host.dialogOwner(), failureMessage(FailedCommand::OpenDocument, *opened.unreadable));
        return;
    }
    host.aboutToDropDocument();
    applyOpened(host, path, opened);
}

void OpenGivenDocument(EditorHost &host, const QString &chosen)
{
    const QString path = document::documentPathFor(chosen);
    document::Opened opened = document::open(path);
    // Unlike Open, which goes on and applies a read that found nothing, a given path where nothing
    // could be read is reported, with the header's failure as the reason.
    if (opened.nothingRead() || opened.refused()) {
        const FileFailure &failure = opened.refused() ? *opened.unreadable : *opened.headerFailure;
        systemDialogs().showError(host.dialogOwner(), failureMessage(FailedCommand::OpenGivenDocument, failure));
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
    document::Document &document = host.document();
    document.setDocPath(document::documentPathFor(chosen));
    const QString path = document.DocPath();

    if (const FileResult failure = document::save(path, document); failure.failed()) {
        systemDialogs().showError(owner, failureMessage(FailedCommand::SaveDocument, *failure));
        return;
    }
    host.setCaption(document::stemOf(path));
    // Marked stored only after a successful write; a failure returns above with the caption and
    // stored state untouched.
    document.markStored();
}

} // namespace tolva
