#pragma once

// Each character's link in a document, "|" for each paragraph break, "" for a character without
// one: what the link tests compare.

#include "model/CharModel.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace tolva::testing {

inline QStringList characterLinks(const QTextDocument &document)
{
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            links.append(QStringLiteral("|"));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (int i = 0; i < it.fragment().length(); ++i)
                links.append(linkOf(it.fragment().charFormat()));
        }
    }
    return links;
}

} // namespace tolva::testing
