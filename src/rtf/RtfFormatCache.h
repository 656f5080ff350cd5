#pragma once

// Character state as RTF keeps it (table indexes, half points) and the explicit model format it
// stands for. Each distinct state is turned into a format once.

#include "rtf/RtfTables.h"

#include <QHash>
#include <QTextCharFormat>
#include <climits>
#include <vector>

namespace tolva::rtf {

// Text after \dbch (LibreOffice writes Japanese text so) takes its face, size and the flags that
// have an associated word (bold, italic) from the words given in that mode, where it has them.
struct DoubleByteState {
    bool active = false;  // \dbch, until \loch or \hich
    int font = kUnset;    // \af
    int halfPoints = 0;   // \afs; 0 unset
    unsigned flagsSet = 0; // the flags given by associated words (\ab, \ai), see CharFlags.h
    unsigned flags = 0;    // and their values

    static constexpr int kUnset = INT_MIN;
    bool operator==(const DoubleByteState &) const = default;
};

struct CharState {
    unsigned flags = 0;  // the on/off attributes, a bit each (model/CharFlags.h)
    bool hidden = false;
    int color = 0;       // colour table index
    int font = -1;       // font number; -1 the default font (\deff)
    int halfPoints = 24; // \fs
    DoubleByteState doubleByte;
    QString link;        // the address of the hyperlink field whose result this is

    bool operator==(const CharState &) const = default;

    // The font the text is in, which decides its face and the code page of its bytes.
    int effectiveFont() const
    {
        return doubleByte.active && doubleByte.font != DoubleByteState::kUnset ? doubleByte.font : font;
    }
};

size_t qHash(const CharState &state, size_t seed = 0);

class FormatCache {
public:
    FormatCache(const FontTable *fonts, const ColorTable *colors, const QString &fallbackFace);

    // The format for a state and an id that is equal for equal formats.
    const QTextCharFormat &format(const CharState &state, int *id);

private:
    const FontTable *m_fonts;
    const ColorTable *m_colors;
    QString m_fallbackFace;
    int m_fontRevision = -1;
    int m_colorRevision = -1;
    QHash<CharState, int> m_ids;
    std::vector<QTextCharFormat> m_formats;
    CharState m_lastState;
    int m_lastId = -1;
};

} // namespace tolva::rtf
