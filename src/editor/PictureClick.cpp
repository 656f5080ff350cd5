/*
 * Maps a viewport point to the picture character drawn under it, and selects that character.
 * pictureAt tries the positions on each side of the nearest cursor position. For a position that
 * holds a picture, it builds the picture's box from the caret rectangles before and after it.
 */
#include "editor/PictureClick.h"

#include "model/Picture.h"

#include <QTextCursor>
#include <QTextEdit>

namespace tolva {

std::optional<int> pictureAt(const QTextEdit &surface, QPoint viewportPoint)
{
    const int nearest = surface.cursorForPosition(viewportPoint).position();
    // The nearest position lies before or after the picture, whichever half was hit.
    for (const int position : {nearest - 1, nearest}) {
        if (position < 0)
            continue;
        QTextCursor cursor(surface.document());
        cursor.setPosition(position);
        if (!cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)
            || cursor.selectionEnd() != position + 1 || !isPicture(cursor.charFormat()))
            continue;
        QTextCursor before(surface.document());
        before.setPosition(position);
        QTextCursor after(surface.document());
        after.setPosition(position + 1);
        const QRect start = surface.cursorRect(before);
        const QRect end = surface.cursorRect(after);
        if (start.top() != end.top())
            continue; // wrapped between the two: not worth guessing
        // The box's left edge comes from the caret before the picture, its right edge from the
        // caret after it, and its top and bottom from the line: carets at x 10 and 110 give a box
        // 100 pixels wide.
        const QRect box(QPoint(start.left(), start.top()), QPoint(end.left(), start.bottom()));
        if (box.contains(viewportPoint))
            return position;
    }
    return std::nullopt;
}

bool selectPictureAt(QTextEdit &surface, QPoint viewportPoint)
{
    const std::optional<int> position = pictureAt(surface, viewportPoint);
    if (!position)
        return false;
    QTextCursor cursor = surface.textCursor();
    cursor.setPosition(*position);
    cursor.setPosition(*position + 1, QTextCursor::KeepAnchor);
    surface.setTextCursor(cursor);
    return true;
}

} // namespace tolva
