// What the user's hands do to the surface: keys, mouse buttons and the input method.
#include "editor/RichTextBox.h"

#include "editor/PageCaret.h"
#include "editor/PictureClick.h"
#include "editor/PictureSizeCommand.h"
#include "model/Picture.h"
#include "sysdialogs/SystemDialogs.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

namespace tolva {

namespace {

constexpr QKeyCombination kRedoKey = Qt::CTRL | Qt::Key_Y;

// Return, keypad Enter and both with Shift; other modifiers keep their own meaning.
bool isParagraphBreak(const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    return (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

// What is typed at the cursor: its format, but text even where it stands after or on a picture.
QTextCharFormat typingFormat(const QTextCursor &cursor)
{
    QTextCharFormat format = cursor.charFormat();
    clearPicture(format);
    return format;
}

// Qt types over a selection in the format of its last character, which for a picture would give
// the text the picture's bytes, less only its object type.
bool typesOverPicture(const QKeyEvent *event, const QTextCursor &cursor)
{
    const QString text = event->text();
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    return cursor.hasSelection() && isPicture(cursor.charFormat());
}

QString preeditShown(const QTextCursor &cursor)
{
    const QTextLayout *layout = cursor.block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

} // namespace

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key(), event->modifiers());
    endPictureAtCaret();
    if (isParagraphBreak(event) && !isReadOnly()) {
        if (!leaveListAtCaret(true))
            insertParagraphBreak();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && !isReadOnly()
        && leaveListAtCaret(false)) {
        event->accept();
        return;
    }
    if (typesOverPicture(event, textCursor()) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertText(event->text(), typingFormat(cursor));
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // Qt's redo key here is only Ctrl+Shift+Z; people coming from Windows press Ctrl+Y.
    if (event->keyCombination() == kRedoKey && !isReadOnly()) {
        redo();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Enter in an empty list item and Backspace at the start of one take the item out of its list, as
// word processors do (Qt's own Backspace would leave it indented by the list's depth). Nothing
// happens elsewhere: false.
bool RichTextBox::leaveListAtCaret(bool onlyWhenEmpty)
{
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (cursor.hasSelection() || !block.textList() || !cursor.atBlockStart()
        || (onlyWhenEmpty && block.length() > 1))
        return false;
    changeSelParagraphs([](ParagraphAttributes a) { return withList(a, ListKind::None, 0); });
    return true;
}

// QTextEdit's own Return resets the paragraph and the typing format in an empty paragraph (and
// inserts nothing there when the paragraph is aligned); a break here always splits the paragraph
// as it is, and the text typed next looks like the text typed before.
void RichTextBox::insertParagraphBreak()
{
    QTextCursor cursor = textCursor();
    const QTextCharFormat typing = typingFormat(cursor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertBlock(cursor.blockFormat(), typing);
    cursor.endEditBlock();
    cursor.setCharFormat(typing);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        m_menuOnRelease = MenuOnRelease::ButtonDown;
    // Ctrl+click opens a link in the browser, as word processors do; a relative address has no
    // page to open until the site is published.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QUrl url(anchorAt(event->position().toPoint()));
        if (url.isValid() && !url.isRelative()) {
            openInBrowserOrTell(this, url);
            event->accept();
            return;
        }
    }
    // A click on a picture selects it, so that it shows selected and the edit menu acts on it.
    const bool plainClick = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    if ((event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && plainClick
        && selectPictureAt(*this, event->position().toPoint())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && selectPictureAt(*this, event->position().toPoint())) {
        event->accept();
        emit PictureSizeRequested();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

void RichTextBox::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    const QString link = anchorAt(event->position().toPoint());
    if (link == m_hoveredLink)
        return;
    m_hoveredLink = link;
    viewport()->setToolTip(link);
    emit LinkHovered(link);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    emit MouseUp(event->button());
    if (event->button() != Qt::RightButton)
        return;
    const bool menuWaits = m_menuOnRelease == MenuOnRelease::Waiting;
    m_menuOnRelease = MenuOnRelease::None;
    if (menuWaits) {
        showEditMenu(event->position().toPoint(), event->globalPosition().toPoint());
    }
}

// Where the platform asks for the menu on the press, the open menu would take the release that
// the size label waits for; the menu then opens once the button is up.
void RichTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse && m_menuOnRelease != MenuOnRelease::None) {
        m_menuOnRelease = MenuOnRelease::Waiting;
        event->accept();
        return;
    }
    showEditMenu(event->pos(), event->globalPos());
    event->accept();
}

QMenu *RichTextBox::createEditMenu(const QPoint &position)
{
    QMenu *menu = createStandardContextMenu(position);
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-redo")) {
            const QString label = action->text().section(u'\t', 0, 0);
            action->setText(label + u'\t' + QKeySequence(kRedoKey).toString(QKeySequence::NativeText));
        }
    }
    if (selectedPicture(*this)) {
        menu->addSeparator();
        QAction *size = menu->addAction(QStringLiteral("画像のサイズ..."));
        size->setObjectName(QStringLiteral("picture-size"));
        connect(size, &QAction::triggered, this, &RichTextBox::PictureSizeRequested);
    }
    return menu;
}

void RichTextBox::showEditMenu(const QPoint &position, const QPoint &globalPosition)
{
    QMenu *menu = createEditMenu(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

// Composed text reaches the surface here, not as key presses. The commit is inserted in the typing
// format, as a typed key would be (QTextEdit would drop a format switched on at the caret); the
// preedit stays in the paragraph's layout, outside the document's text, until it is committed.
void RichTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    QTextCursor cursor = textCursor();
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    const bool composes = event->preeditString() != preeditShown(cursor);
    if (isReadOnly() || (!commits && !composes)) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    emit KeyDown(Qt::Key_unknown, Qt::NoModifier); // the keys behind it went to the input method
    endPictureAtCaret();

    const QTextCharFormat typing = typingFormat(cursor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (commits) {
        const int last = document()->characterCount() - 1;
        const int from = std::clamp(cursor.position() + event->replacementStart(), 0, last);
        cursor.setPosition(from);
        cursor.setPosition(std::clamp(from + event->replacementLength(), from, last), QTextCursor::KeepAnchor);
        cursor.insertText(event->commitString(), typing);
    }
    cursor.endEditBlock();
    cursor.setCharFormat(typing);
    setTextCursor(cursor);
    ensureCursorVisible();

    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&preedit);
    event->accept();
}

// Qt's own caret has width 0 here (the page caret replaces it), and so had the rectangle Qt tells
// input methods: IBus and Fcitx take an empty rectangle for none and open their candidate window at
// the screen's corner. They are told the page caret's rectangle instead.
QVariant RichTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant value = QTextEdit::inputMethodQuery(query);
    if (query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle)
        return value;
    QRectF rect = value.toRectF();
    if (rect.width() >= 1)
        return value;
    rect.setWidth(m_caret->width());
    return value.typeId() == QMetaType::QRect ? QVariant(rect.toRect()) : QVariant(rect);
}

} // namespace tolva
