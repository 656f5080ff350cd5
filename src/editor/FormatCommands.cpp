#include "editor/FormatCommands.h"

#include "model/CharModel.h"
#include "model/DocumentText.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modColorDlg.h"

#include <cmath>

namespace tolva {

namespace {

struct StyleAccess {
    std::optional<bool> (RichTextBox::*read)() const;
    void (RichTextBox::*write)(bool);
};

std::optional<StyleAccess> styleAccess(FormatCommand style)
{
    switch (style) {
    case FormatCommand::Bold:
        return StyleAccess{&RichTextBox::SelBold, &RichTextBox::setSelBold};
    case FormatCommand::Italic:
        return StyleAccess{&RichTextBox::SelItalic, &RichTextBox::setSelItalic};
    case FormatCommand::Underline:
        return StyleAccess{&RichTextBox::SelUnderline, &RichTextBox::setSelUnderline};
    case FormatCommand::StrikeThru:
        return StyleAccess{&RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru};
    default:
        return std::nullopt;
    }
}

void align(EditorHost &host, int alignment)
{
    host.surface().setSelAlignment(alignment);
}

// The size of the selection's first character, for a selection that mixes sizes.
std::optional<double> firstCharacterSize(const RichTextBox &surface)
{
    const DocumentText text(surface.document());
    const QFont base = surface.Font();
    std::optional<double> size;
    text.forEachFormat(text.toDocument(surface.SelStart(), surface.SelLength()),
                       [&](const QTextCharFormat &format) {
                           size = pointSize(format, base);
                           return false;
                       });
    return size;
}

} // namespace

void runFormatCommand(EditorHost &host, FormatCommand command)
{
    switch (command) {
    case FormatCommand::Bold:
    case FormatCommand::Italic:
    case FormatCommand::Underline:
    case FormatCommand::StrikeThru:
        ToggleStyle(host, command);
        break;
    case FormatCommand::AlignLeft:
        align(host, AlignLeft);
        break;
    case FormatCommand::AlignCenter:
        align(host, AlignCenter);
        break;
    case FormatCommand::AlignRight:
        align(host, AlignRight);
        break;
    case FormatCommand::SizeBigger:
        StepFontSize(host, SizeStep::Bigger);
        break;
    case FormatCommand::SizeSmaller:
        StepFontSize(host, SizeStep::Smaller);
        break;
    case FormatCommand::PageColor:
        ChoosePageColor(host);
        break;
    case FormatCommand::PageTitle:
        PromptPageTitle(host);
        break;
    }
}

void ToggleStyle(EditorHost &host, FormatCommand style)
{
    const std::optional<StyleAccess> access = styleAccess(style);
    if (!access)
        return;
    RichTextBox &surface = host.surface();
    const std::optional<bool> current = (surface.*access->read)();
    // A mixed selection counts as "off", as in word processors: the first press makes it uniform.
    (surface.*access->write)(!current.value_or(false));
}

void StepFontSize(EditorHost &host, SizeStep step)
{
    RichTextBox &surface = host.surface();
    std::optional<double> points = surface.SelFontSize();
    if (!points)
        points = firstCharacterSize(surface);
    if (points) {
        if (const std::optional<double> stepped = steppedPointSize(*points, step))
            surface.setSelFontSize(*stepped);
    }
    RefreshSizeLabel(host);
}

void RefreshSizeLabel(EditorHost &host)
{
    const std::optional<double> points = host.surface().SelFontSize();
    if (points && std::isfinite(*points))
        host.setSizeLabel(htmlSizeText(*points));
}

void ChoosePageColor(EditorHost &host)
{
    RichTextBox &surface = host.surface();
    int color = surface.BackColor();
    if (ShowColorDialog(host.dialogOwner(), color))
        surface.setBackColor(color);
}

void PromptPageTitle(EditorHost &host)
{
    host.pageTitle() = systemDialogs().promptText(host.dialogOwner(), QStringLiteral("タイトルを入力して下さい"),
                                                  QStringLiteral("ページタイトル"), host.pageTitle());
}

} // namespace tolva
