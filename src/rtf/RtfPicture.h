#pragma once

// One {\pict ...} group as it is read: its kind word, sizes and data, turned into the document's
// picture when the group ends. The data may be large (photos of megabytes), so the hex digits are
// decoded straight into the picture's bytes as they come, and past the picture limit nothing more
// is kept: such a picture is skipped, however long its data runs on.

#include "model/Picture.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace tolva::rtf {

// The data kinds a \pict group may declare. Unsupported: a kind read past (\macpict, \pmmetafile).
enum class PictureSource : unsigned char { None, Png, Jpeg, Wmf, Emf, Dib, DeviceBitmap, Unsupported };

// The numeric words of a \pict group.
enum class PictureWord : unsigned char {
    Width, Height, GoalWidth, GoalHeight, ScaleX, ScaleY, BitsPerPixel, RowBytes,
};

class PictureGroup {
public:
    void setSource(PictureSource source) { m_source = source; }
    void setWord(PictureWord word, int value);
    void setDescription(const QString &text) { m_description = text; }

    // Hex digits of the data; anything else in the text is ignored.
    void addHex(std::string_view text);
    // Data given as bytes (\binN).
    void addBinary(std::string_view bytes);
    // The whole data at once (a picture kept in a file of its own).
    void setBytes(QByteArray bytes);

    // The picture, or nothing when its kind is unknown, its data unreadable or beyond the limits.
    std::optional<Picture> take();

private:
    void dropWhenPastLimit(qsizetype size);
    std::optional<Picture> decoded();
    QImage deviceBitmap() const;
    QSize shownSize(QSize natural) const;

    PictureSource m_source = PictureSource::None;
    QByteArray m_bytes;
    int m_highNibble = -1; // a digit waiting for its pair
    bool m_tooLarge = false;
    int m_width = 0;       // \picw: pixels for a bitmap, 0.01 mm for a metafile
    int m_height = 0;
    int m_goalWidth = 0;   // \picwgoal: twips
    int m_goalHeight = 0;
    int m_scaleX = 100;    // \picscalex: percent of the goal size
    int m_scaleY = 100;
    int m_bitsPerPixel = 1; // \wbmbitspixel
    int m_rowBytes = 0;     // \wbmwidthbytes
    QString m_description;
};

// The picture as a \pict group: sizes, the description (already RTF text) in {\*\picprop} as Word
// writes it, the kind word and the hex data, or {\*\tolvapicfile NAME} in its place when the
// picture is kept in a file of that name.
void appendPictureGroup(QByteArray &out, const Picture &picture, QByteArrayView description,
                        QByteArrayView fileName = {});
// About how many bytes appendPictureGroup adds for the picture.
qsizetype pictureGroupSize(const Picture &picture);

} // namespace tolva::rtf
