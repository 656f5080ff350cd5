/*
 * Finds the undescribed pictures that a paste brought in alone and asks for their descriptions.
 * undescribedPicturesAlone scans the pasted range one character at a time and gives up on the
 * first character that is not a picture. askPastedPictureDescriptions rewrites each picture's
 * format with the answer, inside the previous edit block.
 */
#include "editor/PastedPictures.h"

#include "editor/PictureCommand.h"
#include "model/Picture.h"

#include <QTextDocument>

namespace tolva {

std::vector<QTextCursor> undescribedPicturesAlone(QTextDocument *document, int start, int end)
{
    std::vector<QTextCursor> pictures;
    QTextCursor at(document);
    for (int position = start; position < end; ++position) {
        const QChar c = document->characterAt(position);
        if (c == QChar::ParagraphSeparator)
            continue;
        at.setPosition(position);
        at.setPosition(position + 1, QTextCursor::KeepAnchor);
        const std::optional<Picture> picture = pictureOf(at.charFormat());
        if (c != QChar::ObjectReplacementCharacter || !picture)
            return {}; // text came with it
        if (picture->alt.isEmpty())
            pictures.push_back(at);
    }
    return pictures;
}

void askPastedPictureDescriptions(QWidget *owner, const std::vector<QTextCursor> &pictures)
{
    for (QTextCursor cursor : pictures) {
        // After later edits, a cursor whose selection is no longer one character does not stand on
        // a picture to ask about.
        if (cursor.isNull() || cursor.selectionEnd() - cursor.selectionStart() != 1)
            continue;
        const QTextCharFormat format = cursor.charFormat();
        std::optional<Picture> picture = pictureOf(format);
        if (!picture)
            continue;
        const QString alt = askPictureDescription(owner, QStringLiteral("画像"), picture->alt);
        // A null answer is cancel and ends the asking for this and every later picture; empty text
        // only leaves this one as it is.
        if (alt.isNull())
            return;
        if (alt.isEmpty())
            continue;
        picture->alt = alt;
        QTextCharFormat attributes = format;
        clearPicture(attributes);
        cursor.joinPreviousEditBlock();
        cursor.setCharFormat(pictureFormat(*picture, attributes));
        cursor.endEditBlock();
    }
}

} // namespace tolva
