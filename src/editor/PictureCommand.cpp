/*
 * Asks for a picture file and its description, and inserts the picture at the caret.
 * pictureFolder, rememberPictureFolder, pictureFilter and askPictureDescription also serve the
 * page-details, pasted-picture and picture-size commands. The folder is kept in the settings and
 * read back only while it is still a directory.
 */
#include "editor/PictureCommand.h"

#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "paste/PictureSources.h"
#include "settings/Settings.h"
#include "sysdialogs/SystemDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTextCursor>

namespace tolva {

QString pictureFolder()
{
    const QString last = GetSetting(settingsApp(), settingsSection(), pictureFolderKey(), QString());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::currentPath();
}

void rememberPictureFolder(const QString &picturePath)
{
    // Only remembered: the document dialogs keep starting where the last document went.
    SaveSetting(settingsApp(), settingsSection(), pictureFolderKey(), QFileInfo(picturePath).absolutePath());
}

QString askPictureDescription(QWidget *owner, const QString &caption, const QString &current)
{
    const QString alt = systemDialogs().promptText(
        owner, QStringLiteral("画像の説明を入力して下さい（画像が見えない人のために、ページで画像の代わりになります）"),
        caption, current);
    // Null is passed on untouched, so callers can tell cancel from an answer.
    return alt.isNull() ? alt : alt.trimmed();
}

QString pictureFilter()
{
    QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif")};
    if (QImageReader::supportedImageFormats().contains("webp"))
        suffixes.append(QStringLiteral("webp"));
    QStringList patterns;
    for (const QString &suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    const QString joined = patterns.join(u';');
    // The filter is the label, a NUL character, then the pattern list again: 画像 (*.png;…), NUL,
    // *.png;…, the shape openFileName receives.
    return QStringLiteral("画像 (") + joined + u')' + QChar(u'\0') + joined;
}

void insertPictureFile(EditorHost &host)
{
    QWidget *owner = host.dialogOwner();
    const QString path = systemDialogs().openFileName(owner, pictureFilter(), pictureFolder(), QString());
    if (path.isEmpty())
        return;
    // The folder is remembered even when the file then turns out not to be a usable picture.
    rememberPictureFolder(path);
    const PictureResult result = pictureFromFile(path);
    if (!result.picture) {
        systemDialogs().showError(owner, pictureRefusalMessage(result.refusal));
        return;
    }
    const QString alt = askPictureDescription(owner, QStringLiteral("画像"), QString());
    if (alt.isNull())
        return; // cancel
    Picture picture = *result.picture;
    picture.alt = alt;
    RichTextBox &surface = host.surface();
    // fittedSize with the surface's picture width scales a wider picture down to that width.
    picture.shown = fittedSize(picture.shown, surface.pictureWidth());
    QTextCursor cursor = surface.textCursor();
    insertPicture(cursor, picture);
    surface.setTextCursor(cursor);
    surface.ensureCursorVisible();
}

} // namespace tolva
