#pragma once

// Character state as RTF keeps it (table indexes, half points) and the explicit model format it
// stands for. Each distinct state is turned into a format once.

#include "rtf/RtfTables.h"

#include <QHash>
#include <QTextCharFormat>
#include <climits>
#include <vector>

namespace tolva::rtf {

// Text after \dbch (LibreOffice writes Japanese text so) takes its face, size, bold and italic
// from the associated words given in that mode, where it has them.
struct DoubleByteState {
    bool active = false;  // \dbch, until \loch or \hich
    int font = kUnset;    // \af
    int halfPoints = 0;   // \afs; 0 unset
    qint8 bold = -1;      // \ab; -1 unset
    qint8 italic = -1;    // \ai

    static constexpr int kUnset = INT_MIN;
    bool operator==(const DoubleByteState &) const = default;
};

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int color = 0;       // colour table index
    int font = -1;       // font number; -1 the default font (\deff)
    int halfPoints = 24; // \fs
    DoubleByteState doubleByte;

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
