#pragma once

// The tags the export wraps one character in, worked out once per character format.

#include "model/CharModel.h"

#include <QString>

namespace tolva::html {

struct CharTags {
    unsigned styles = 0;  // the on/off attributes as model/CharFlags.h numbers them, each a style element
    QString fontOpen;     // FONT COLOR, FONT SIZE and FONT FACE openings, in that order
    int fontCount = 0;    // how many FONT elements fontOpen opens
    bool faceHasAngle = false; // a face name holding '<' can take part in the removal passes
    QString opening;      // every opening tag of the piece
    QString closing;      // every closing tag of the piece
    QString between;      // closing then opening FONT tags: what stands between two characters of a run
    QString anchor;       // <A HREF="..."> for a linked character, else empty: it wraps a line's run of
                          // characters with the same link, around their own tags
};

CharTags tagsFor(const CharAttributes &attributes, const QString &baseFace);

// Style openings not in skip, outermost first; closings innermost first (FONT ones included).
void appendOpening(QString &out, const CharTags &tags, unsigned skip);
void appendClosing(QString &out, const CharTags &tags, unsigned skip);
void appendFontClosing(QString &out, int count);

// The styles that the removal passes fold at the junction of two neighbouring pieces of a line:
// from the outermost (B, the first row of kCharFlags) inwards, each style both pieces carry, until the first one on which they
// differ.
unsigned foldedStyles(unsigned before, unsigned after);

} // namespace tolva::html
