#pragma once

// A picture in the document: one character (U+FFFC) whose format is a QTextImageFormat that carries
// the picture's bytes as they were given, its size on the page and the description for people who
// cannot see it. The bytes travel with the format, so undo, cut and paste and copies between two
// documents need nothing else. PNG and JPEG are kept as they came; a metafile (WMF, EMF) that Qt
// cannot draw is kept byte for byte and shown as a placeholder of its size.
//
// The format is also an ordinary character format: a picture can be bold, coloured or linked like
// the character it stands for, and those attributes go to the page around it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextImageFormat>
#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace tolva {

enum class PictureKind { Png, Jpeg, Wmf, Emf };

struct Picture {
    PictureKind kind = PictureKind::Png;
    QByteArray bytes; // PNG, JPEG or the metafile, as stored
    QSize pixels;     // natural size in pixels; a metafile's stated size
    QSize shown;      // on the page, in CSS pixels
    QString alt;      // the description; may be empty

    bool operator==(const Picture &) const = default;
};

// Beyond these a picture is refused (insert, paste) or skipped (file load).
inline constexpr qsizetype kMaxPictureBytes = qsizetype(100) * 1024 * 1024;
inline constexpr int kMaxPictureSide = 20000;

// Damaged: a picture by its header whose data does not decode to its end (cut short, altered).
enum class PictureRefusal { None, Unreadable, TooLarge, Damaged };

struct PictureResult {
    std::optional<Picture> picture;
    PictureRefusal refusal = PictureRefusal::None;
};

// A picture from an image file's bytes: PNG and JPEG keep their bytes, anything else Qt reads (GIF,
// WebP, BMP) becomes PNG. Shown at its natural size. Every picture is decoded to its end first: one
// cut short or damaged is Damaged.
PictureResult pictureFromBytes(const QByteArray &bytes);
// A picture from pixels (a pasted screenshot): stored as PNG.
PictureResult pictureFromImage(const QImage &image);
// A picture of a given kind whose bytes are taken as they are (a file's metafile, a PNG or JPEG read
// from a rich text file): checked against the limits only, never decoded here.
PictureResult pictureOfKind(PictureKind kind, QByteArray bytes, QSize pixels);
// The user's message for a refused picture (empty for None).
QString pictureRefusalMessage(PictureRefusal refusal);

bool sizeWithinLimits(QSize size);

// The file name suffix of a kind: png, jpg, wmf, emf.
QString pictureSuffix(PictureKind kind);

bool isPicture(const QTextFormat &format);
std::optional<Picture> pictureOf(const QTextFormat &format);
// A format for the picture over the given character format (its bold, colour, link, ...).
QTextImageFormat pictureFormat(const Picture &picture, const QTextCharFormat &attributes = {});
// Inserts the picture at the cursor as one character, over the cursor's character format, which
// the cursor keeps for what is typed next.
void insertPicture(QTextCursor &cursor, const Picture &picture);
// Copies the picture of a format onto another format (kept by modelFormat).
void copyPicture(const QTextFormat &from, QTextCharFormat &to);
// Leaves only the character attributes of a format: what text typed after a picture takes.
void clearPicture(QTextCharFormat &format);

// Every picture of the document in document order, once per position.
std::vector<Picture> picturesOf(const QTextDocument &document);

// What the picture looks like at a size: the decoded image scaled down, or a placeholder box for a
// picture Qt cannot draw.
QImage pictureImage(const Picture &picture, QSize size);
// The decoded image turned as shown (its orientation tag applied) and, when size is smaller than
// the picture, decoded at that size (libjpeg decodes at 1/2, 1/4, 1/8 directly); null when Qt
// cannot read it.
QImage decodedPicture(const Picture &picture, QSize size);

// Lets a document draw the pictures it holds: each is decoded once, at the size it is shown.
void letDocumentDrawPictures(QTextDocument *document);

} // namespace tolva
