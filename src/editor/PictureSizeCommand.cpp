/*
 * Changes the shown size and the description of the one selected picture. selectedPicture answers
 * only when the selection is exactly one character whose format is a picture.
 * resizeSelectedPicture then asks for a width, turns it into a size with requestedPictureSize and
 * asks for the description. It writes both back as a new picture format laid over the character's
 * old attributes.
 */
#include "editor/PictureSizeCommand.h"

#include "editor/EditorHost.h"
#include "editor/PictureCommand.h"
#include "editor/RichTextBox.h"
#include "model/Picture.h"
#include "model/PictureSize.h"
#include "sysdialogs/SystemDialogs.h"

#include <QTextCursor>

namespace tolva {

std::optional<int> selectedPicture(const QTextEdit &surface)
{
    const QTextCursor cursor = surface.textCursor();
    // A caret, or a selection longer than one character, gives nothing, even when it holds a
    // picture.
    if (cursor.selectionEnd() - cursor.selectionStart() != 1)
        return std::nullopt;
    QTextCursor one(surface.document());
    one.setPosition(cursor.selectionStart());
    one.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
    if (!isPicture(one.charFormat()))
        return std::nullopt;
    return cursor.selectionStart();
}

void resizeSelectedPicture(EditorHost &host)
{
    RichTextBox &surface = host.surface();
    const std::optional<int> position = selectedPicture(surface);
    if (!position)
        return;
    QTextCursor cursor(surface.document());
    cursor.setPosition(*position);
    cursor.setPosition(*position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    Picture picture = *pictureOf(format);
    QWidget *owner = host.dialogOwner();

    const QString width = systemDialogs().promptText(
        owner,
        QStringLiteral("ページでの画像の幅を、ピクセル数か、元の大きさに対する割合（例: 50%）で入力して下さい"
                       "（元の大きさ: 幅 %1 ピクセル）。高さは縦横の比率を保って決まります。")
            .arg(picture.pixels.width()),
        QStringLiteral("画像のサイズ"), pictureWidthText(picture.shown));
    if (width.isNull())
        return;
    const std::optional<QSize> shown = requestedPictureSize(width, picture.pixels);
    // A text that yields no size is refused with the message, and the picture is left as it was.
    if (!shown) {
        systemDialogs().showError(owner, QStringLiteral("幅は 1 から %1 までのピクセル数か、「50%」のような割合で"
                                                        "入力して下さい。画像は変わっていません。")
                                             .arg(kMaxPictureSide));
        return;
    }
    const QString alt = askPictureDescription(owner, QStringLiteral("画像のサイズ"), picture.alt);
    if (alt.isNull())
        return;
    picture.shown = *shown;
    picture.alt = alt;
    QTextCharFormat attributes = format;
    // The picture attributes are cleared from the old format first, so only the character's other
    // attributes carry into the new picture format.
    clearPicture(attributes);
    // One edit, one undo step; the picture stays selected.
    cursor.setCharFormat(pictureFormat(picture, attributes));
    surface.setTextCursor(cursor);
}

} // namespace tolva
