#include "editor/FontOptions.h"

#include "settings/Settings.h"
#include "model/HtmlSize.h"
#include "editor/RichTextBox.h"

#include <QTextCursor>

namespace tolva {

FontOptions readFontOptions(const RichTextBox &surface)
{
    FontOptions options;
    options.face = surface.SelFontName().value_or(QString());
    options.color = surface.SelColor();
    if (const std::optional<double> points = surface.SelFontSize())
        options.htmlSize = fontDialogHtmlSize(*points);
    return options;
}

void applyFontOptions(RichTextBox &surface, const FontOptions &options, double baseSize)
{
    // One edit: the document is laid out once, not once per value, and one undo takes it back.
    QTextCursor edit = surface.textCursor();
    edit.beginEditBlock();
    if (options.color)
        surface.setSelColor(*options.color);
    if (!options.face.isEmpty())
        surface.setSelFontName(options.face);
    if (options.htmlSize) {
        if (const std::optional<double> points = fontDialogPointSize(*options.htmlSize, baseSize))
            surface.setSelFontSize(*points);
    }
    edit.endEditBlock();
}

double currentBaseFontSize()
{
    return baseFontSizeFrom(GetSetting(settingsApp(), settingsSection(), baseFontSizeKey(), QStringLiteral("10")));
}

} // namespace tolva
