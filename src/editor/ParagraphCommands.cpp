/*
 * Changes the heading kind, the list kind and the list level of the paragraphs under the
 * selection, each command handing changeSelParagraphs a function from old attributes to new ones.
 */
#include "editor/ParagraphCommands.h"

#include "editor/EditorHost.h"
#include "editor/FormatCommands.h"
#include "editor/RichTextBox.h"

#include <algorithm>

namespace tolva {

void stepHeading(EditorHost &host)
{
    RichTextBox &surface = host.surface();
    const std::optional<int> level = surface.SelParagraph<int>([](const ParagraphAttributes &a) { return a.headingLevel(); });
    // A mixed selection steps from body text, as a mixed style counts as off.
    setHeading(host, (level.value_or(0) + 1) % (kDeepestHeading + 1));
}

void setHeading(EditorHost &host, int level)
{
    host.surface().changeSelParagraphs([level](ParagraphAttributes a) {
        a.kind = headingKind(level);
        return a;
    });
    RefreshSizeLabel(host);
}

void toggleList(EditorHost &host, ListKind list)
{
    RichTextBox &surface = host.surface();
    const std::optional<ListKind> current = surface.SelParagraph<ListKind>([](const ParagraphAttributes &a) { return a.list; });
    // Off only when every paragraph already has this list kind; a mixed selection gives no value,
    // and its paragraphs are made into items.
    const bool off = current && *current == list;
    surface.changeSelParagraphs([list, off](ParagraphAttributes a) {
        return off ? withList(a, ListKind::None, 0) : withList(a, list, a.inList() ? a.level : 1);
    });
}

void changeListLevel(EditorHost &host, int step)
{
    host.surface().changeSelParagraphs([step](ParagraphAttributes a) {
        // Paragraphs outside a list come back unchanged; items move by step, held between 1 and
        // kDeepestListLevel.
        return a.inList() ? withList(a, a.list, std::clamp(a.level + step, 1, kDeepestListLevel)) : a;
    });
}

} // namespace tolva
