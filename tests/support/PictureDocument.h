#pragma once

// Documents with pictures for the page tests: small pictures of each kind and one paragraph of
// text and pictures, each piece in its own attributes.

#include "model/CharModel.h"
#include "model/Picture.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <vector>

namespace tolva::testing {

inline QByteArray imageBytes(QSize size, QColor color, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline Picture pngPicture(QSize size = {3, 2}, QColor color = Qt::red, const QString &alt = {})
{
    Picture picture = *pictureFromBytes(imageBytes(size, color, "PNG")).picture;
    picture.alt = alt;
    return picture;
}

inline Picture jpegPicture(QSize size = {4, 4})
{
    return *pictureFromBytes(imageBytes(size, Qt::blue, "JPG")).picture;
}

// A metafile Qt cannot draw, kept as its bytes.
inline Picture wmfPicture(QSize size = {40, 30})
{
    return *pictureOfKind(PictureKind::Wmf, QByteArrayLiteral("\xD7\xCD\xC6\x9A not drawn"), size).picture;
}

struct Piece {
    Piece(const QString &t, const CharAttributes &a = {}) : text(t), attributes(a) {}
    Piece(const Picture &p, const CharAttributes &a = {}) : picture(p), attributes(a) {}
    QString text;
    std::optional<Picture> picture;
    CharAttributes attributes;
};

inline void buildLine(QTextDocument &document, const std::vector<Piece> &pieces)
{
    QTextCursor cursor(&document);
    for (const Piece &piece : pieces) {
        if (piece.picture) {
            cursor.setCharFormat(formatOf(piece.attributes));
            insertPicture(cursor, *piece.picture);
        } else {
            cursor.insertText(piece.text, formatOf(piece.attributes));
        }
    }
}

} // namespace tolva::testing
