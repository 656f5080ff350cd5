#pragma once

// The document model that every part of the editor agrees on, read from and written to Qt's text
// formats. A document holds only these attributes; anything else a QTextDocument can carry is
// dropped on the way in (paste, drop, file load).
//
//   character: bold, italic, underline, strike-through, colour, face, size (points), link (address);
//              a picture is a character of its own (model/Picture.h)
//   paragraph: alignment (justified reads as left)
//
// The on/off attributes and how each part of the program reads and writes them are listed once,
// in model/CharFlags.h.
//
// A format without a face or size of its own shows in the document's default font (the base font).
// A format without a foreground colour is black. Colours are colour values: 0x00BBGGRR, red low.

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QFont>

namespace tolva {

enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0;

// The face name that documents from Japanese Windows systems use by default.
QString defaultFaceName();

// The attributes of one character as the model holds them, with base values filled in.
struct CharAttributes {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = kBlack;
    QString face;
    double size = 0;
    QString link; // the address it links to; empty: no link

    bool operator==(const CharAttributes &) const = default;
};

bool isBold(const QTextCharFormat &format);
int colorValue(const QTextCharFormat &format);
QString faceName(const QTextCharFormat &format, const QFont &base);
// Qt keeps a link as an anchor with its address; an anchor without an address (a name) is no link.
QString linkOf(const QTextCharFormat &format);
double pointSize(const QTextCharFormat &format, const QFont &base);
CharAttributes attributesOf(const QTextCharFormat &format, const QFont &base);

// A format that holds exactly the given attributes, each one explicitly.
QTextCharFormat formatOf(const CharAttributes &attributes);

// Model setters: each touches one attribute of the format.
void setBold(QTextCharFormat &format, bool on);
void setColorValue(QTextCharFormat &format, int color);
void setFaceName(QTextCharFormat &format, const QString &face);
// An empty address removes the link.
void setLink(QTextCharFormat &format, const QString &address);

// Keeps only the model's attributes of a format (the rest of a pasted or loaded format goes).
QTextCharFormat modelFormat(const QTextCharFormat &format);

Alignment alignmentOf(const QTextBlockFormat &format);
Qt::Alignment qtAlignment(Alignment alignment);

QColor colorFromValue(int color);
int valueFromColor(const QColor &color);

} // namespace tolva
