/*
 * Applies the page check's suggested fixes to the document and reports for each one whether it was
 * fixed, cancelled by the user, or no longer applies. applyFix first refuses a finding whose place
 * is in another document, then dispatches on the kind of fix. The fixes tied to a place check
 * there that what was found still holds and return Changed when it does not. In that case the text
 * is left untouched.
 */
#include "app/PageCheckFixes.h"

#include "document/Document.h"
#include "editor/EditorHost.h"
#include "editor/ParagraphCommands.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"
#include "model/ParagraphAttributes.h"
#include "model/Picture.h"
#include "model/SiteAddress.h"
#include "sysdialogs/SystemDialogs.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tolva {

namespace {

using html::CheckFix;

// The fragments of the place's characters, each cut to the place.
template <typename Visit>
void forEachPiece(const QTextCursor &place, Visit visit)
{
    const int from = place.selectionStart();
    const int to = place.selectionEnd();
    // Starts at the block holding the selection's start and stops at the first block that begins
    // at or after its end.
    for (QTextBlock block = place.document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments are clipped to the selection: a fragment at 5..15 under a selection of
            // 8..20 gives 8..15, while a fragment wholly outside gives start >= end and is
            // skipped.
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end)
                visit(start, end, fragment.charFormat());
        }
    }
}

FixOutcome linkToSite(const PlacedFinding &finding)
{
    // An address for which siteAddressMeant gives nothing counts as no longer fixable.
    const std::optional<QString> meant = siteAddressMeant(finding.item.address);
    QTextCursor place = finding.place;
    if (!meant || place.isNull() || !place.hasSelection())
        return FixOutcome::Changed;
    std::vector<std::pair<int, int>> pieces;
    // Only pieces whose link still equals the address found are changed; text retyped since with
    // another link is left alone.
    forEachPiece(place, [&](int start, int end, const QTextCharFormat &format) {
        if (linkOf(format) == finding.item.address)
            pieces.emplace_back(start, end);
    });
    if (pieces.empty())
        return FixOutcome::Changed;
    QTextCharFormat link;
    setLink(link, *meant);
    QTextCursor edit(place.document());
    // The pieces are gathered before any edit and changed inside one edit block, so one undo takes
    // back the whole fix; merging keeps each piece's other formatting.
    edit.beginEditBlock();
    for (const auto &[start, end] : pieces) {
        edit.setPosition(start);
        edit.setPosition(end, QTextCursor::KeepAnchor);
        edit.mergeCharFormat(link);
    }
    edit.endEditBlock();
    return FixOutcome::Fixed;
}

FixOutcome describe(EditorHost &host, const PlacedFinding &finding, QWidget *owner)
{
    const QTextCursor &place = finding.place;
    // A picture takes exactly one character, so a null place or any other selection length means
    // the text moved since the check.
    if (place.isNull() || place.selectionEnd() - place.selectionStart() != 1)
        return FixOutcome::Changed;
    QTextCursor picture(place.document());
    picture.setPosition(place.selectionStart());
    picture.setPosition(place.selectionEnd(), QTextCursor::KeepAnchor);
    const QTextCharFormat format = picture.charFormat();
    std::optional<Picture> shown = pictureOf(format);
    if (!shown)
        return FixOutcome::Changed;
    selectFinding(host, finding);
    const QString alt = systemDialogs().promptText(
        owner, QStringLiteral("画像の説明を入力して下さい（画像が見えない人のために、ページで画像の代わりになります）"),
        QStringLiteral("画像の説明"), shown->alt);
    // A null result is a cancelled prompt; blank text or the same description is treated the same
    // way, and nothing is written.
    if (alt.isNull() || alt.trimmed().isEmpty() || alt.trimmed() == shown->alt)
        return FixOutcome::Cancelled;
    shown->alt = alt.trimmed();
    // The old format keeps the character's other attributes; its picture part is cleared before
    // pictureFormat adds the new one.
    QTextCharFormat attributes = format;
    clearPicture(attributes);
    picture.setCharFormat(pictureFormat(*shown, attributes));
    return FixOutcome::Fixed;
}

FixOutcome giveTitle(EditorHost &host, QWidget *owner)
{
    document::Document &document = host.document();
    const QString title = systemDialogs().promptText(owner, QStringLiteral("タイトルを入力して下さい"),
                                                     QStringLiteral("ページタイトル"), document.PageTitle());
    // Only a blank entry is refused; the title is stored as typed, without trimming.
    if (title.isNull() || title.trimmed().isEmpty())
        return FixOutcome::Cancelled;
    document.setPageTitle(title);
    return FixOutcome::Fixed;
}

FixOutcome makeLevelOne(EditorHost &host, const PlacedFinding &finding)
{
    // Only a paragraph that is still a heading is raised to level one.
    if (finding.place.isNull() || !paragraphAttributesOf(finding.place.block()).isHeading())
        return FixOutcome::Changed;
    RichTextBox &surface = host.surface();
    // The caret is placed at the start of the found paragraph before setHeading is called on the
    // host.
    QTextCursor caret(finding.place.block());
    surface.setTextCursor(caret);
    setHeading(host, 1);
    return FixOutcome::Fixed;
}

} // namespace

QString fixLabel(CheckFix fix)
{
    switch (fix) {
    case CheckFix::LinkToSite: return QStringLiteral("https:// を付ける(&H)");
    case CheckFix::Describe: return QStringLiteral("説明を書く(&D)...");
    case CheckFix::GiveTitle: return QStringLiteral("タイトルを付ける(&T)...");
    case CheckFix::MakeLevelOne: return QStringLiteral("見出し1にする(&1)");
    case CheckFix::None: break;
    }
    // CheckFix::None has no label and gets an empty string.
    return {};
}

bool selectFinding(EditorHost &host, const PlacedFinding &finding)
{
    if (finding.place.isNull())
        return false;
    RichTextBox &surface = host.surface();
    // A place in another document, left from text that was since replaced, is not selected.
    if (surface.document() != finding.place.document())
        return false;
    surface.setTextCursor(finding.place);
    surface.ensureCursorVisible();
    return true;
}

FixOutcome applyFix(EditorHost &host, const PlacedFinding &finding, QWidget *owner)
{
    // A null place passes this check; only a place in another document is refused here.
    if (!finding.place.isNull() && host.surface().document() != finding.place.document())
        return FixOutcome::Changed;
    switch (finding.item.fix) {
    case CheckFix::LinkToSite: return linkToSite(finding);
    case CheckFix::Describe: return describe(host, finding, owner);
    case CheckFix::GiveTitle: return giveTitle(host, owner);
    case CheckFix::MakeLevelOne: return makeLevelOne(host, finding);
    case CheckFix::None: break;
    }
    // None, and any value outside the named cases, counts as nothing left to fix.
    return FixOutcome::Changed;
}

} // namespace tolva
