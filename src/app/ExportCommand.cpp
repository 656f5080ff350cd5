#include "app/ExportCommand.h"

#include "app/FailureMessages.h"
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

    RichTextBox &surface = host.surface();
    html::PageSettings settings;
    settings.baseFont = surface.Font();
    settings.backColor = surface.BackColor();
    settings.title = host.pageTitle();
    const FileResult failure = html::savePage(type, path, *surface.document(), settings);

    // Where the walk over every position of the text leaves the selection.
    surface.setSelStart(DocumentText(surface.document()).length());

    if (failure.failed())
        systemDialogs().showError(owner, failureMessage(FailedCommand::ExportHtml, *failure));
}

} // namespace tolva
