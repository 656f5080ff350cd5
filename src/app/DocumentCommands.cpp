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
#include <QTextDocument>

namespace tolva {

void NewDocument(EditorHost &host)
{
    RichTextBox &surface = host.surface();
    surface.setText(QString());
    host.pageTitle().clear();
    host.docPath().clear();
    surface.setBackColor(kWhite);
}

void OpenDocument(EditorHost &host)
{
    const QString chosen = ShowOpenDialog(host.dialogOwner(), document::documentFilter(), QDir::currentPath(),
                                          QString());
    if (chosen.isEmpty())
        return;
    host.docPath() = document::documentPathFor(chosen);
    const QString path = host.docPath();

    // Whatever cannot be read is skipped without a word: the window keeps what it showed.
    document::Opened opened = document::open(path);
    host.pageTitle() = opened.title;
    RichTextBox &surface = host.surface();
    if (opened.backColor)
        surface.setBackColor(*opened.backColor);
    if (opened.text)
        surface.adoptDocument(opened.text.release());
    host.setCaption(document::stemOf(path));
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
    if (const FileResult failure = document::save(path, *surface.document(), host.pageTitle(), surface.BackColor())) {
        systemDialogs().showError(owner, failureMessage(FailedCommand::SaveDocument, *failure));
        return;
    }
    host.setCaption(document::stemOf(path));
}

} // namespace tolva
