#include "editor/RichTextBox.h"

#include "document/Document.h"
#include "editor/HeadingLook.h"
#include "editor/LinkLook.h"
#include "editor/PageCaret.h"
#include "editor/PagePalette.h"
#include "editor/SurfaceAccessible.h"
#include "model/CharModel.h"
#include "editor/PastedPictures.h"
#include "paste/ModelPaste.h"
#include "model/Picture.h"
#include "sysdialogs/SystemDialogs.h"

#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

namespace tolva {

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
    , m_caret(new PageCaret(this))
{
    installSurfaceAccessibility(); // before anything asks for the surface's accessible
    setAcceptRichText(true);
    setTabChangesFocus(false);
    m_linkLook = new LinkLook(this);
    m_headingLook = new HeadingLook(this);
    viewport()->setMouseTracking(true); // the address of a link under the resting pointer
    // A selection that collapses at its end moves no position, so both are watched.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::endLinkAtCaret);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::endLinkAtCaret);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::endPictureAtCaret);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::endPictureAtCaret);
    showDocument(*new document::Document(this));
}

RichTextBox::~RichTextBox()
{
    // Its own document goes with the surface's children, after the text control: nothing to show.
    disconnect(m_document, nullptr, this, nullptr);
    // The caret goes first: the focus leaves the surface while its base classes are taken down,
    // and the caret would then ask a half-destroyed text control for its viewport.
    delete m_caret;
    m_caret = nullptr;
}

void RichTextBox::showDocument(document::Document &shown)
{
    document::Document *previous = m_document;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    m_document = &shown;
    showText();
    applyBaseFont(shown.Font());
    showBackColor(shown.BackColor());
    connect(&shown, &document::Document::textReplaced, this, &RichTextBox::showText);
    connect(&shown, &document::Document::backColorChanged, this, &RichTextBox::showBackColor);
    connect(&shown, &document::Document::fontChanged, this, &RichTextBox::applyBaseFont);
    // Sent before the document's text goes: the surface never shows a text that is gone.
    connect(&shown, &QObject::destroyed, this, [this] {
        m_document = nullptr;
        showDocument(*new document::Document(this));
    });
    if (previous && previous != &shown && previous->parent() == this)
        delete previous; // the surface's own, no longer shown
}

// Text typed at the end of a link is text again, not more of the link, as in a browser's editor
// or a word processor; typed inside a link it stays part of it.
void RichTextBox::endLinkAtCaret()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return;
    const QTextCharFormat typing = cursor.charFormat();
    const QString link = linkOf(typing);
    if (link.isEmpty())
        return;
    if (!cursor.atBlockEnd()) {
        QTextCursor after = cursor;
        after.movePosition(QTextCursor::NextCharacter);
        if (linkOf(after.charFormat()) == link)
            return;
    }
    QTextCharFormat text = typing;
    setLink(text, QString());
    setCurrentCharFormat(text);
}

// The caret after a picture would type with the picture's format (Qt's typing drops only its
// object type, and a paragraph break or a composition takes it whole): text typed there takes
// its character attributes only. Checked as the caret moves and again before each key, since a
// cursor given back where it was moves nothing.
void RichTextBox::endPictureAtCaret()
{
    const QTextCursor cursor = textCursor();
    QTextCharFormat typing = cursor.charFormat();
    if (cursor.hasSelection() || !isPicture(typing))
        return;
    clearPicture(typing);
    setCurrentCharFormat(typing);
}

void RichTextBox::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    if (m_caret)
        m_caret->paint(painter);
}

DocumentText RichTextBox::positions() const
{
    return DocumentText(document());
}

QString RichTextBox::Text() const
{
    return positions().text();
}

void RichTextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    setPlainText(plain);
    m_textSelection = {};
}

int RichTextBox::SelStart() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == m_textSelection.anchor && cursor.position() == m_textSelection.position)
        return m_textSelection.start;
    return positions().toTextPosition(cursor.selectionStart());
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == m_textSelection.anchor && cursor.position() == m_textSelection.position)
        return m_textSelection.length;
    if (!cursor.hasSelection())
        return 0;
    const DocumentText text = positions();
    return text.toTextPosition(cursor.selectionEnd()) - text.toTextPosition(cursor.selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    const DocumentText text = positions();
    start = std::clamp(start, 0, text.length());
    QTextCursor cursor = textCursor();
    cursor.setPosition(text.toDocumentPosition(start));
    setTextCursor(cursor);
    m_textSelection = {start, 0, cursor.anchor(), cursor.position()};
}

void RichTextBox::setSelLength(int length)
{
    const DocumentText text = positions();
    const int start = SelStart();
    length = std::clamp(length, 0, text.length() - start);
    const DocumentText::Range range = text.toDocument(start, length);
    QTextCursor cursor = textCursor();
    cursor.setPosition(range.start);
    cursor.setPosition(range.end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_textSelection = {start, length, cursor.anchor(), cursor.position()};
}

QString RichTextBox::SelText() const
{
    return positions().text(SelStart(), SelLength());
}

DocumentText::Range RichTextBox::selectedRange() const
{
    return positions().toDocument(SelStart(), SelLength());
}

template <typename T, typename Read>
std::optional<T> RichTextBox::readSelection(Read read) const
{
    // A caret reads its typing format without the text positions: the size label reads it on
    // every key press.
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return read(cursor.charFormat());
    return uniformValue<T>(positions(), selectedRange(), read);
}

std::optional<bool> RichTextBox::SelBold() const
{
    return readSelection<bool>([](const QTextCharFormat &f) { return isBold(f); });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return readSelection<bool>([](const QTextCharFormat &f) { return f.fontItalic(); });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return readSelection<bool>([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return readSelection<bool>([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

std::optional<int> RichTextBox::SelColor() const
{
    return readSelection<int>([](const QTextCharFormat &f) { return colorValue(f); });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    const QFont base = Font();
    return readSelection<QString>([&base](const QTextCharFormat &f) { return faceName(f, base); });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    const QFont base = Font();
    const QTextCursor cursor = textCursor();
    const auto kindOf = [](const QTextBlock &block) { return headingKind(block.blockFormat().headingLevel()); };
    if (!cursor.hasSelection())
        return shownPointSize(kindOf(cursor.block()), pointSize(cursor.charFormat(), base));
    std::optional<double> value;
    bool mixed = false;
    int blockSeen = -1;
    ParagraphKind kind = ParagraphKind::Body;
    positions().forEachFormatIn(selectedRange(), [&](const QTextCharFormat &format, const QTextBlock &block) {
        if (block.position() != blockSeen) {
            blockSeen = block.position();
            kind = kindOf(block);
        }
        const double size = shownPointSize(kind, pointSize(format, base));
        if (!value)
            value = size;
        else if (*value != size)
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

void RichTextBox::mergeSelection(const QTextCharFormat &format)
{
    // Keeps our record of the selection: a format change moves no position.
    const TextSelection kept = m_textSelection;
    mergeCurrentCharFormat(format);
    m_textSelection = kept;
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    tolva::setBold(f, on);
    mergeSelection(f);
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(f);
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(f);
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelection(f);
}

void RichTextBox::setSelColor(int color)
{
    QTextCharFormat f;
    setColorValue(f, color);
    mergeSelection(f);
}

void RichTextBox::setSelFontName(const QString &face)
{
    QTextCharFormat f;
    setFaceName(f, face);
    mergeSelection(f);
}

void RichTextBox::setSelFontSize(double points)
{
    if (!(points > 0))
        return; // Qt ignores sizes that are not positive; keep the text as it is
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelection(f);
}

void RichTextBox::showBackColor(int color)
{
    setPalette(pagePalette(palette(), colorFromValue(color)));
}

QFont RichTextBox::Font() const
{
    return document()->defaultFont();
}

void RichTextBox::applyBaseFont(const QFont &font)
{
    setFont(font);
    document()->setDefaultFont(font);
}

int RichTextBox::GetLineFromChar(int position) const
{
    return positions().lineFromChar(position);
}

int RichTextBox::pictureWidth() const
{
    int width = viewport()->width();
    if (!verticalScrollBar()->isVisible())
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return qMax(1, width - 2 * qCeil(document()->documentMargin()));
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    return copyWithRichText(QTextEdit::createMimeDataFromSelection(), textCursor());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return hasModelContent(source);
}

QString RichTextBox::pasteTooLargeMessage()
{
    return QStringLiteral("貼り付けると文書が大きくなりすぎるため、貼り付けませんでした。\n"
                          "大きすぎる文書は、保存しても開けなくなります。少しずつ分けて、別の文書にして下さい。");
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    const bool fittedBefore = rtf::fitsLimits(*document(), m_contentLimits);
    // Before it goes in: laid out at word boundaries, one endless word would take minutes.
    wrapAnywhereForEndlessPaste(source);
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const PictureRefusal refusal = insertModelContent(cursor, source, pictureWidth());
    if (fittedBefore && !rtf::fitsLimits(*document(), m_contentLimits)) {
        // Saved so, the document would not open again: the paste, one step, is taken back.
        document()->undo();
        document()->clearUndoRedoStacks(QTextDocument::RedoStack);
        QMetaObject::invokeMethod(
            this, [this] { systemDialogs().showError(window(), pasteTooLargeMessage()); }, Qt::QueuedConnection);
        return;
    }
    setTextCursor(cursor);
    endPictureAtCaret();
    ensureCursorVisible();
    // Asked once the paste or drop is over, as the picture shows: a drop's source waits until the
    // drop returns. A picture moved or copied within the program keeps what it had.
    if (std::vector<QTextCursor> pictures = isCopyOfThisProgram(source)
            ? std::vector<QTextCursor>()
            : undescribedPicturesAlone(document(), start, cursor.position());
        !pictures.empty()) {
        QMetaObject::invokeMethod(
            this, [this, pictures = std::move(pictures)] { askPastedPictureDescriptions(window(), pictures); },
            Qt::QueuedConnection);
    }
    if (refusal == PictureRefusal::None)
        return;
    // Told once the paste or drop is over: a drop's source waits until the drop returns.
    QMetaObject::invokeMethod(
        this, [this, refusal] { systemDialogs().showError(window(), pictureRefusalMessage(refusal)); },
        Qt::QueuedConnection);
}

} // namespace tolva
