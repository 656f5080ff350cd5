/*
 * Finds the run of linked characters around a position and carries out the link command on it.
 * linkAt asks linkOfCharacter first for the character before the position, then for the one after,
 * and widens the chosen character to its neighbours in the same paragraph that carry the same
 * link. editLink takes the selection, or that run, as its target, prompts with its current link
 * and checks the address. It then either merges the link into the selection or inserts the address
 * as linked text at the caret.
 */
#include "editor/LinkCommand.h"

#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "model/CharModel.h"
#include "model/LinkAddress.h"
#include "model/SiteAddress.h"
#include "sysdialogs/SystemDialogs.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tolva {

namespace {

// The link of the character that starts at position, or empty text.
QString linkOfCharacter(QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    // The block's last position, block.position() + length - 1, is its paragraph separator, so it
    // answers empty, as do negative positions.
    if (!block.isValid() || position >= block.position() + block.length() - 1 || position < 0)
        return {};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return linkOf(fragment.charFormat());
    }
    return {};
}

} // namespace

QTextCursor linkAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    int start = position - 1;
    // At the block's start the character before the position lies in another paragraph, so only
    // the one after is tried.
    QString link = position > cursor.block().position() ? linkOfCharacter(document, start) : QString();
    if (link.isEmpty()) {
        start = position;
        link = linkOfCharacter(document, start);
    }
    if (link.isEmpty())
        return cursor;
    const QTextBlock block = cursor.block();
    const int blockStart = block.position();
    const int blockEnd = block.position() + block.length() - 1;
    int first = start;
    while (first > blockStart && linkOfCharacter(document, first - 1) == link)
        --first;
    // end is exclusive: a link over positions 4 to 6, found from start 5, gives first 4 and end 7,
    // a selection of three characters.
    int end = start + 1;
    while (end < blockEnd && linkOfCharacter(document, end) == link)
        ++end;
    cursor.setPosition(first);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

void editLink(EditorHost &host)
{
    RichTextBox &surface = host.surface();
    QTextDocument &document = *surface.document();
    QTextCursor target = surface.textCursor();
    if (!target.hasSelection())
        target = linkAt(document, target.position()); // the caret's link, or still the caret
    const QString current = target.hasSelection() ? linkOfCharacter(document, target.selectionStart()) : QString();

    const QString answer = systemDialogs().promptText(host.dialogOwner(), QStringLiteral("リンク先のアドレスを入力して下さい"),
                                                      QStringLiteral("リンク"),
                                                      current.isEmpty() ? QStringLiteral("https://") : current);
    if (answer.isNull())
        return; // cancel
    QString address = answer.trimmed();
    // "www.example.org" would link the page beside ours of that name; asked before the link is made.
    if (const std::optional<QString> meant = siteAddressMeant(address);
        meant && systemDialogs().askYesNo(host.dialogOwner(), siteAddressQuestion(*meant)))
        address = *meant;
    // An empty address is not checked, so OK with empty text goes on to setLink with it and
    // unlinks the selection.
    if (!address.isEmpty()) {
        if (const LinkRefusal refusal = linkRefusal(address); refusal != LinkRefusal::None) {
            systemDialogs().showError(host.dialogOwner(), linkRefusalMessage(refusal));
            return;
        }
    }
    QTextCharFormat link;
    setLink(link, address);
    if (target.hasSelection()) {
        target.mergeCharFormat(link);
        return;
    }
    if (address.isEmpty())
        return; // nothing to unlink and nothing to insert
    QTextCharFormat inserted = target.charFormat();
    inserted.merge(link);
    target.insertText(address, inserted);
    surface.setTextCursor(target);
    // What is typed next after it is text again, not more of the link.
    setLink(inserted, QString());
    surface.setCurrentCharFormat(inserted);
}

} // namespace tolva
