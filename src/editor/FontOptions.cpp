#include "editor/FontOptions.h"

#include "editor/RichTextBox.h"
#include "model/HtmlSize.h"

#include <QTextCursor>

namespace tolva {

FontOptions readFontOptions(const RichTextBox &surface)
{
    FontOptions options;
    options.face = surface.SelFontName().value_or(QString());
    options.color = surface.SelColor();
    if (const std::optional<double> points = surface.SelFontSize())
        options.htmlSize = nearestHtmlSize(*points);
    return options;
}

void applyFontOptions(RichTextBox &surface, const FontOptions &options)
{
    // A mixed selection reads as absent, which every given value differs from.
    const FontOptions current = readFontOptions(surface);
    const bool color = options.color && options.color != current.color;
    const bool face = !options.face.isEmpty() && options.face != current.face;
    const bool size = options.htmlSize && options.htmlSize != current.htmlSize;
    if (!color && !face && !size)
        return; // not even an empty step on the undo stack
    // One edit: the document is laid out once, not once per value, and one undo takes it back.
    QTextCursor edit = surface.textCursor();
    edit.beginEditBlock();
    if (color)
        surface.setSelColor(*options.color);
    if (face)
        surface.setSelFontName(options.face);
    if (size)
        surface.setSelFontSize(pointSizeOfHtmlSize(*options.htmlSize));
    edit.endEditBlock();
}

} // namespace tolva
