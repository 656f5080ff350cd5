#include "app/ExportCommand.h"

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

    RichTextBox &surface = host.surface();
    html::PageSettings settings;
    settings.baseFont = surface.Font();
    settings.backColor = surface.BackColor();
    settings.title = host.pageTitle();
    QString error;
    const bool saved = html::saveHtmlPage(path, *surface.document(), settings, &error);

    // Where the walk over every position of the text leaves the selection.
    surface.setSelStart(DocumentText(surface.document()).length());

    if (!saved) {
        systemDialogs().showError(
            owner, QStringLiteral("ファイル「%1」に書き込めなかったため、HTMLファイルを作成できませんでした。\n"
                                  "同じ名前の既存のファイルは変更されていません。\n\n理由: %2")
                       .arg(QDir::toNativeSeparators(path), error));
    }
}

} // namespace tolva
