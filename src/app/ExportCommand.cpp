#include "app/ExportCommand.h"

#include "app/FailureMessages.h"
#include "document/Document.h"
#include "model/DocumentText.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "export/HtmlPage.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modCmSave.h"

#include <QDir>

namespace tolva {

void ExportHtml(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    const QString chosen = ShowSaveDialog(owner, html::htmlFilter(), QDir::currentPath());
    if (chosen.isEmpty())
        return;
    const QString path = html::htmlTargetPath(chosen);

    const document::Document &document = host.document();
    const FileResult failure = html::saveHtmlPage(path, document.text(), html::pageSettings(document));
    RichTextBox &surface = host.surface();

    // Where the walk over every position of the text leaves the selection.
    surface.setSelStart(DocumentText(surface.document()).length());

    if (failure.failed())
        systemDialogs().showError(owner, failureMessage(FailedCommand::ExportHtml, *failure));
}

} // namespace tolva
