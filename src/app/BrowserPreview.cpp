/*
 * Writes the current document's page into a temporary folder that every preview shares, then opens
 * the page in the browser. The page type comes from the saved setting. A folder or page that
 * cannot be made ends in one error message, and no browser is opened.
 */
#include "app/BrowserPreview.h"

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "export/PageStaging.h"
#include "settings/Settings.h"
#include "sysdialogs/SystemDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace tolva {

namespace {

// Made on first use and removed with everything in it when the application object goes.
QTemporaryDir *previewFolder()
{
    static QTemporaryDir *folder = nullptr;
    if (!folder) {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tolva-preview-XXXXXX"));
        // An invalid folder is not kept, so the next preview tries to make one again.
        if (!made->isValid())
            return nullptr;
        folder = made.release();
        if (qApp) {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
                delete folder;
                folder = nullptr;
            });
        }
    }
    return folder;
}

} // namespace

void previewInBrowser(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    const html::PageType type
        = html::pageTypeNamed(GetSetting(settingsApp(), settingsSection(), htmlTypeKey(), QString()));
    QTemporaryDir *folder = previewFolder();
    // With no folder the staged page is empty, so it takes the same error path as a page that
    // could not be written.
    const html::StagedPage page = folder ? html::stagePage(host.document(), type, folder->path(), QStringLiteral("preview"))
                                         : html::StagedPage();
    if (page.path.isEmpty()) {
        systemDialogs().showError(owner, QStringLiteral("確認用のページを作成できませんでした。\n"
                                                        "一時フォルダに書きこめるか確かめて下さい。"));
        return;
    }
    openInBrowserOrTell(owner, QUrl::fromLocalFile(page.path));
}

} // namespace tolva
