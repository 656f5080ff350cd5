#pragma once

// The parts of the document a screen reader reaches as objects of their own beside the text: each
// link (a run of characters with one address, within a paragraph) and each picture (its one
// character). Listed in document order; a picture inside a link comes after the link.

#include "model/AccessibleText.h"

#include <QString>
#include <vector>

class QTextDocument;

namespace tolva {

struct AccessiblePart {
    enum class Kind { Link, Picture };
    Kind kind = Kind::Link;
    TextRange range;
    QString address; // a link's; empty for a picture

    bool operator==(const AccessiblePart &other) const
    {
        return kind == other.kind && range.start == other.range.start && range.end == other.range.end && address == other.address;
    }
};

std::vector<AccessiblePart> accessibleParts(const QTextDocument &document);

// What a part reads as: a link's text (its pictures as their descriptions), a picture's description.
QString accessiblePartName(const QTextDocument &document, const AccessiblePart &part);

} // namespace tolva
