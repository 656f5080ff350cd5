#include "editor/LinkLook.h"

#include "model/CharModel.h"

#include <QTextBlock>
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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (linkOf(format).isEmpty())
                continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(&document);
            selection.cursor.setPosition(fragment.position());
            selection.cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            selection.format = lookOf(format);
            selections.append(selection);
        }
    }
    return selections;
}

void LinkLook::apply()
{
    m_surface->setExtraSelections(linkSelections(*m_surface->document()));
}

} // namespace tolva
