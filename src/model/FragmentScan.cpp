/*
 * Tests each entry of the document's format table once and keeps a pass flag per index. It then
 * walks the blocks and their fragments in order and calls visit for each fragment whose character
 * format index has a passing flag. When no entry passes, the walk is skipped.
 */
#include "model/FragmentScan.h"

#include <QTextBlock>
#include <QTextDocument>
#include <vector>

namespace tolva {

void forEachFragmentWhere(const QTextDocument &document, const std::function<bool(const QTextFormat &)> &test,
                          const std::function<void(const QTextFragment &)> &visit)
{
    const QList<QTextFormat> formats = document.allFormats();
    std::vector<bool> passes(size_t(formats.size()));
    bool any = false;
    for (qsizetype i = 0; i < formats.size(); ++i) {
        passes[size_t(i)] = test(formats.at(i));
        any = any || passes[size_t(i)];
    }
    if (!any)
        return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (passes.at(size_t(fragment.charFormatIndex())))
                visit(fragment);
        }
    }
}

} // namespace tolva
