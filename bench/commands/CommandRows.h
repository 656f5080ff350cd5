#pragma once

// The rows of the command benchmark: each command as the editor runs it, beside the plain Qt
// operation nearest to it, done on the same window, document and selection.

#include "CommandWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace tolva::bench {

struct Side {
    std::function<void(CommandWindow &, int characters)> prepare; // not timed; may be empty
    std::function<void(CommandWindow &, int characters)> run;     // timed, with the repaint after it
};

struct Row {
    std::string name;
    std::vector<Selection> selections; // empty for a row that replaces the whole document
    Side ours;
    Side qt;
    bool replacesDocument() const { return selections.empty(); }
};

const std::vector<Row> &commandRows();

} // namespace tolva::bench
