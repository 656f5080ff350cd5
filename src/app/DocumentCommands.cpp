#include "app/DocumentCommands.h"

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "rtf/Rtf.h"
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

    const document::OpenedHeader header = document::openHeader(path);
    host.pageTitle() = header.title;
    RichTextBox &surface = host.surface();
    if (header.backColor)
        surface.setBackColor(*header.backColor);
    surface.LoadFile(document::richTextPathOf(path)); // the surface keeps its text when this fails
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
    // Both files are made in full before either replaces its old version (see savePair).
    const QByteArray header = document::headerBytes(surface.BackColor(), host.pageTitle());
    const QByteArray richText = rtf::write(*surface.document());
    document::FileFailure failure;
    if (!document::savePair(path, header, richText, &failure)) {
        systemDialogs().showError(
            owner, QStringLiteral("ファイル「%1」に書き込めなかったため、文書を保存できませんでした。\n"
                                  "以前に保存したファイルはそのまま残っています。\n\n理由: %2")
                       .arg(QDir::toNativeSeparators(failure.path), failure.reason));
        return;
    }
    host.setCaption(document::stemOf(path));
}

} // namespace tolva
