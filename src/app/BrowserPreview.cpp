#include "app/BrowserPreview.h"

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "export/PageType.h"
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
    const QString path = folder ? html::pageTargetPath(type, folder->filePath(QStringLiteral("preview"))) : QString();
    const document::Document &document = host.document();
    if (path.isEmpty() || html::savePage(type, path, document.text(), html::pageSettings(document)).failed()) {
        systemDialogs().showError(owner, QStringLiteral("確認用のページを作成できませんでした。\n"
                                                        "一時フォルダに書きこめるか確かめて下さい。"));
        return;
    }
    openInBrowserOrTell(owner, QUrl::fromLocalFile(path));
}

} // namespace tolva
