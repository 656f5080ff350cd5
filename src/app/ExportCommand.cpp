#include "app/ExportCommand.h"

#include "app/FailureMessages.h"
#include "document/Document.h"
#include "model/DocumentText.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "export/PageType.h"
#include "settings/Settings.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modCmSave.h"

#include <QDir>

namespace tolva {

void ExportHtml(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    const html::PageType offered
        = html::pageTypeNamed(GetSetting(settingsApp(), settingsSection(), htmlTypeKey(), QString()));
    int chosenFilter = 0;
    const QString chosen = ShowSaveDialog(owner, html::pageFilter(offered), QDir::currentPath(), &chosenFilter);
    if (chosen.isEmpty())
        return;
    const html::PageType type = html::pageTypeAt(offered, chosenFilter);
    SaveSetting(settingsApp(), settingsSection(), htmlTypeKey(), html::pageTypeName(type));
    const QString path = html::pageTargetPath(type, chosen);

    const document::Document &document = host.document();
    const FileResult failure = html::savePage(type, path, document.text(), html::pageSettings(document));
    RichTextBox &surface = host.surface();

    // Where the walk over every position of the text leaves the selection.
    surface.setSelStart(DocumentText(surface.document()).length());

    if (failure.failed())
        systemDialogs().showError(owner, failureMessage(FailedCommand::ExportHtml, *failure));
}

} // namespace tolva
