#include "app/ExportCommand.h"

#include "app/FailureMessages.h"
#include "document/Document.h"
#include "model/DocumentText.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "export/PagePictures.h"
#include "export/PageType.h"
#include "model/Picture.h"
#include "settings/Settings.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modCmSave.h"

#include <QDir>
#include <QFileInfo>

namespace tolva {

QString exportedMessage(const QString &pagePath, bool withPictures)
{
    const QString page = QFileInfo(pagePath).fileName();
    if (!withPictures)
        return QStringLiteral("%1 を書き出しました。").arg(page);
    return QStringLiteral("%1 と %2 フォルダを書き出しました。公開するときは両方をアップロードしてください。")
        .arg(page, QFileInfo(html::picturesFolderOf(pagePath)).fileName());
}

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

    if (failure.failed()) {
        systemDialogs().showError(owner, failureMessage(FailedCommand::ExportHtml, *failure));
        return;
    }
    // A page with pictures is two things to publish: the page alone shows broken pictures.
    host.showStatus(exportedMessage(path, !picturesOf(document.text()).empty()));
}

} // namespace tolva
