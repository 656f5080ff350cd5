/*
 * Writes the document as an HTML page and reports the outcome, along with the two message builders
 * it uses. ExportHtml reads the last page type from the settings to order the dialog's filters and
 * stores the type picked. It then tries the write while refusing to overwrite pictures changed
 * since the last export. Only on that refusal does it ask, and it retries with replacement after a
 * yes. The selection is moved to the end of the text before any outcome is reported.
 */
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

QString exportedMessage(const QString &pagePath, const QString &picturesFolder)
{
    const QString page = QFileInfo(pagePath).fileName();
    // A page without pictures names only the page file.
    if (picturesFolder.isEmpty())
        return QStringLiteral("%1 を書き出しました。").arg(page);
    return QStringLiteral("%1 と %2 フォルダを書き出しました。公開するときは両方をアップロードしてください。")
        .arg(page, QFileInfo(picturesFolder).fileName());
}

QString replaceChangedPicturesQuestion(const QStringList &files)
{
    // A long list would push the buttons off the screen.
    constexpr qsizetype kShown = 10;
    // With 13 files, the first 10 are listed one per line and a last line counts the other 3.
    QString list = files.mid(0, kShown).join(u'\n');
    if (files.size() > kShown)
        list += QStringLiteral("\nほか %1 個").arg(files.size() - kShown);
    return QStringLiteral("次の画像は、前に書き出した後で変更されています。\n\n%1\n\n"
                          "文書の画像で置き換えますか？\n「いいえ」を選ぶと何も書き出しません。")
        .arg(QDir::toNativeSeparators(list));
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
    // The filter index is resolved against the same offered order the dialog was given, so the
    // type matches the filter the user picked.
    const html::PageType type = html::pageTypeAt(offered, chosenFilter);
    SaveSetting(settingsApp(), settingsSection(), htmlTypeKey(), html::pageTypeName(type));
    const QString path = html::pageTargetPath(type, chosen);

    const document::Document &document = host.document();
    QString picturesFolder;
    FileResult failure = html::savePage(type, path, document.text(), html::pageSettings(document),
                                        html::EditedPictures::Refuse, &picturesFolder);
    bool declined = false;
    // Only the refusal over changed pictures is offered a retry; any other failure goes straight
    // to the error message below.
    if (failure.failed() && failure->reason == FileFailure::Reason::ChangedSinceWritten) {
        // A no sets declined and skips the second attempt.
        declined = !systemDialogs().askYesNo(owner, replaceChangedPicturesQuestion(failure->files));
        if (!declined)
            failure = html::savePage(type, path, document.text(), html::pageSettings(document),
                                     html::EditedPictures::Replace, &picturesFolder);
    }
    RichTextBox &surface = host.surface();

    // Where the walk over every position of the text leaves the selection.
    surface.setSelStart(DocumentText(surface.document()).length());

    // Declining is reported in the status line, not as an error.
    if (declined) {
        host.showStatus(QStringLiteral("書き出しをやめました。ファイルは変更していません。"));
        return;
    }
    if (failure.failed()) {
        systemDialogs().showError(owner, failureMessage(FailedCommand::ExportHtml, *failure));
        return;
    }
    // A page with pictures is two things to publish: the page alone shows broken pictures.
    host.showStatus(exportedMessage(path, picturesFolder));
}

} // namespace tolva
