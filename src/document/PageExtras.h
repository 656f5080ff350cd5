#pragma once

// What the page says about itself beyond its title: the description that search results show
// under the title, and the small picture (icon) that a browser shows on the page's tab. Both are
// optional; a page without them is what older versions wrote.

#include <QString>

namespace tolva::document {

struct PageExtras {
    QString description; // one line; empty: the page takes its first paragraph's text
    QString icon;        // a data: address of a PNG (PageIcon.h); empty: none

    bool isEmpty() const { return description.isEmpty() && icon.isEmpty(); }
    friend bool operator==(const PageExtras &, const PageExtras &) = default;
};

// The description as one line: line ends and tabs become blanks, the ends trimmed (the header
// file keeps one value a line).
QString oneLineDescription(const QString &text);

} // namespace tolva::document
