/*
 * Formatting commands that act through the host's surface and then announce the result for a
 * screen reader. stepFontSize and RefreshSizeLabel both write the size label.
 */
#include "editor/FormatCommands.h"

#include "document/Document.h"
#include "model/CharModel.h"
#include "model/DocumentText.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/modColorDlg.h"

#include <cmath>

namespace tolva {

namespace {

// The size of the selection's first character, for a selection that mixes sizes.
std::optional<double> firstCharacterSize(const RichTextBox &surface)
{
    const DocumentText text(surface.document());
    const QFont base = surface.Font();
    std::optional<double> size;
    // The callback returns false after its first format, taking that format's point size.
    text.forEachFormat(text.toDocument(surface.SelStart(), surface.SelLength()),
                       [&](const QTextCharFormat &format) {
                           size = pointSize(format, base);
                           return false;
                       });
    return size;
}

} // namespace

void toggleStyle(EditorHost &host, const QString &name, std::optional<bool> (RichTextBox::*read)() const,
                 void (RichTextBox::*write)(bool))
{
    RichTextBox &surface = host.surface();
    // For a mixed selection this is empty, so the write below turns the style on.
    const std::optional<bool> current = (surface.*read)();
    // A mixed selection counts as "off", as in word processors: the first press makes it uniform.
    (surface.*write)(!current.value_or(false));
    // Read again after the write, so the announcement tells the state the surface now reports.
    host.announce(name + ((surface.*read)().value_or(false) ? QStringLiteral(" オン") : QStringLiteral(" オフ")));
}

void alignParagraphs(EditorHost &host, int alignment)
{
    host.surface().setSelAlignment(alignment);
    // Any code other than centre or right is announced as left.
    host.announce(alignment == AlignCenter  ? QStringLiteral("中央揃え")
                  : alignment == AlignRight ? QStringLiteral("右揃え")
                                            : QStringLiteral("左揃え"));
}

void stepFontSize(EditorHost &host, SizeStep step)
{
    RichTextBox &surface = host.surface();
    std::optional<double> points = surface.SelFontSize();
    if (!points)
        points = firstCharacterSize(surface);
    if (points) {
        // An empty step, such as one at the end of the size range, writes nothing, but the label
        // and announcement still follow.
        if (const std::optional<double> stepped = steppedPointSize(*points, step))
            surface.setSelFontSize(*stepped);
    }
    RefreshSizeLabel(host);
    // What the size is now, also where it could not step further.
    const std::optional<double> now = surface.SelFontSize();
    // A selection that still mixes sizes, or a non-finite size, is not announced.
    if (now && std::isfinite(*now))
        host.announce(QStringLiteral("サイズ ") + htmlSizeText(*now));
}

void RefreshSizeLabel(EditorHost &host)
{
    const std::optional<double> points = host.surface().SelFontSize();
    if (points && std::isfinite(*points))
        host.setSizeLabel(htmlSizeText(*points));
}

void ChoosePageColor(EditorHost &host)
{
    document::Document &document = host.document();
    int color = document.BackColor();
    // The dialog edits color in place; it is written back only when the dialog returns true.
    if (ShowColorDialog(host.dialogOwner(), color))
        document.setBackColor(color);
}

} // namespace tolva
