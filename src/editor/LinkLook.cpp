#include "editor/LinkLook.h"

#include "model/CharModel.h"
#include "model/FragmentScan.h"

#include <QTextDocument>

namespace tolva {

namespace {

// The blue browsers give an unvisited link.
constexpr int kAnchorBlue = 0xEE0000; // colour value: red low

} // namespace

LinkLook::LinkLook(QTextEdit *surface)
    : QObject(surface)
    , m_surface(surface)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &LinkLook::apply);
    connect(surface, &QTextEdit::textChanged, this, &LinkLook::refresh);
}

QTextCharFormat LinkLook::lookOf(const QTextCharFormat &stored)
{
    QTextCharFormat look;
    look.setFontUnderline(true);
    if (colorValue(stored) == kBlack) // black is the text without a colour of its own
        setColorValue(look, kAnchorBlue);
    return look;
}

QList<QTextEdit::ExtraSelection> LinkLook::linkSelections(QTextDocument &document)
{
    QList<QTextEdit::ExtraSelection> selections;
    // This runs after every change, so a document without links is not walked at all.
    const auto isLink = [](const QTextFormat &format) {
        return format.isCharFormat() && !linkOf(format.toCharFormat()).isEmpty();
    };
    forEachFragmentWhere(document, isLink, [&document, &selections](const QTextFragment &fragment) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(&document);
        selection.cursor.setPosition(fragment.position());
        selection.cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        selection.format = lookOf(fragment.charFormat());
        selections.append(selection);
    });
    return selections;
}

void LinkLook::apply()
{
    QList<QTextEdit::ExtraSelection> selections = linkSelections(*m_surface->document());
    if (selections.isEmpty() && m_surface->extraSelections().isEmpty())
        return; // nothing to show or take away: no repaint
    m_surface->setExtraSelections(selections);
}

} // namespace tolva
