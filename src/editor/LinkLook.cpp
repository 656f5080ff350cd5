#include "editor/LinkLook.h"

#include "model/CharModel.h"

#include <QTextBlock>
#include <QTextDocument>
#include <vector>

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
    // This runs after every change: the format table, far shorter than the text, tells which
    // formats are links, and a document without any is not walked at all.
    const QList<QTextFormat> formats = document.allFormats();
    std::vector<bool> linked(size_t(formats.size()));
    bool any = false;
    for (qsizetype i = 0; i < formats.size(); ++i) {
        linked[size_t(i)] = formats.at(i).isCharFormat() && !linkOf(formats.at(i).toCharFormat()).isEmpty();
        any = any || linked[size_t(i)];
    }
    if (!any)
        return selections;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!linked.at(size_t(fragment.charFormatIndex())))
                continue;
            const QTextCharFormat format = fragment.charFormat();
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
    QList<QTextEdit::ExtraSelection> selections = linkSelections(*m_surface->document());
    if (selections.isEmpty() && m_surface->extraSelections().isEmpty())
        return; // nothing to show or take away: no repaint
    m_surface->setExtraSelections(selections);
}

} // namespace tolva
