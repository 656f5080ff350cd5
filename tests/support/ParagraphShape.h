#pragma once

// A document's paragraphs in the record's terms, for the tests of the paths that carry them.

#include "model/ParagraphAttributes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <map>
#include <ostream>
#include <vector>

namespace tolva::testing {

struct ParagraphShape {
    std::vector<ParagraphAttributes> paragraphs;
    std::vector<int> lists; // which list each paragraph is in, numbered by first appearance; 0 none
    std::vector<QString> texts;
    bool operator==(const ParagraphShape &) const = default;
};

inline ParagraphShape paragraphShapeOf(const QTextDocument &document)
{
    ParagraphShape shape;
    std::map<const QTextList *, int> numbers;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        shape.paragraphs.push_back(paragraphAttributesOf(block));
        const QTextList *list = block.textList();
        shape.lists.push_back(list ? numbers.try_emplace(list, int(numbers.size()) + 1).first->second : 0);
        shape.texts.push_back(block.text());
    }
    return shape;
}

inline void PrintTo(const ParagraphShape &shape, std::ostream *out)
{
    for (size_t i = 0; i < shape.paragraphs.size(); ++i) {
        const ParagraphAttributes &a = shape.paragraphs[i];
        *out << "\n  [" << shape.texts[i].toStdString() << ": align " << int(a.alignment) << " h" << a.headingLevel()
             << " list " << int(a.list) << " level " << a.level << " #" << shape.lists[i] << "]";
    }
}

} // namespace tolva::testing
