#include "model/AccessibleParts.h"

#include "model/CharModel.h"
#include "model/Picture.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <iterator>

namespace tolva {

std::vector<AccessiblePart> accessibleParts(const QTextDocument &document)
{
    std::vector<AccessiblePart> links;
    std::vector<AccessiblePart> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const int start = fragment.position();
            const int end = start + fragment.length();
            if (isPicture(format)) {
                // Equal pictures side by side can share a fragment: each character is a picture.
                for (int at = start; at < end; ++at)
                    pictures.push_back({AccessiblePart::Kind::Picture, {at, at + 1}, {}});
            }
            const QString address = linkOf(format);
            if (address.isEmpty())
                continue;
            // Fragments split where any other attribute changes: one link goes on while its address does.
            if (!links.empty() && links.back().range.end == start && links.back().address == address)
                links.back().range.end = end;
            else
                links.push_back({AccessiblePart::Kind::Link, {start, end}, address});
        }
    }
    std::vector<AccessiblePart> parts;
    parts.reserve(links.size() + pictures.size());
    // At equal starts merge takes the first list's first: a link before the picture it begins with.
    std::merge(links.begin(), links.end(), pictures.begin(), pictures.end(), std::back_inserter(parts),
               [](const AccessiblePart &a, const AccessiblePart &b) { return a.range.start < b.range.start; });
    return parts;
}

QString accessiblePartName(const QTextDocument &document, const AccessiblePart &part)
{
    return accessibleText(document, part.range.start, part.range.end);
}

} // namespace tolva
