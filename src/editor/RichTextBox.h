#pragma once

// The rich text surface (txtMain): a QTextEdit whose members read and set the formatting of the
// current selection in the editor's own terms. It is a view of one document (its text, base font
// and page colour): its own until it is given another to show. Positions are those of Text(), where every
// paragraph break reads as CR LF (see DocumentText). Reads on a selection that mixes values
// return an empty optional. An empty selection reads the attributes at the caret; at the end of
// the text that is the last character's.

#include "model/CharModel.h"
#include "model/DocumentText.h"
#include "model/ParagraphAttributes.h"
#include "rtf/Rtf.h"
#include "text/FileFailure.h"

#include <QFont>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace tolva {

namespace document {
class Document;
}
class PageCaret;

class HeadingLook;
class LinkLook;

class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // Shows document from now on; the surface does not own it. Should it go first, the surface
    // shows an empty document of its own.
    void showDocument(document::Document &document);
    document::Document &shownDocument() const { return *m_document; }

    QString Text() const;
    void setText(const QString &text);

    int SelStart() const;
    int SelLength() const;
    void setSelStart(int start);   // collapses the selection at start
    void setSelLength(int length); // extends from SelStart
    QString SelText() const;

    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    std::optional<bool> SelStrikeThru() const;
    std::optional<int> SelColor() const;
    std::optional<QString> SelFontName() const;
    // The size the selection shows in: a heading's where its characters have the base size.
    std::optional<double> SelFontSize() const;
    std::optional<int> SelAlignment() const;
    // The paragraphs the selection touches, one attribute of their record; nothing when they differ.
    template <typename T>
    std::optional<T> SelParagraph(T (*read)(const ParagraphAttributes &)) const;

    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelColor(int color);
    void setSelFontName(const QString &face);
    void setSelFontSize(double points);
    void setSelAlignment(int alignment); // every paragraph the selection touches
    // Changes the record of every paragraph the selection touches, as one undo step; the lists
    // after them follow (ParagraphAttributes.h).
    void changeSelParagraphs(const std::function<ParagraphAttributes(ParagraphAttributes)> &change);

    // The base font: text without a face or size of its own shows in it.
    QFont Font() const;

    int GetLineFromChar(int position) const;

    // The width a picture may take on the page, in pixels: the text's width with the vertical
    // scroll bar shown, so that a tall picture that brings the bar still fits.
    int pictureWidth() const;

    // Whole text as RTF. LoadFile replaces the shown document's text, and leaves it as it was when
    // the file cannot be read.
    FileResult SaveFile(const QString &path) const;
    FileResult LoadFile(const QString &path);

    // What a paste or drop may make the document: no more than its file can hold and read again.
    void setContentLimits(const rtf::Limits &limits) { m_contentLimits = limits; }
    static QString pasteTooLargeMessage();

    // Qt's edit menu for a point of the viewport, its redo showing Ctrl+Y (the caller owns it).
    QMenu *createEditMenu(const QPoint &position);

    const PageCaret &caret() const { return *m_caret; }

signals:
    // Before the surface acts on the key; keys taken by an input method come as Qt::Key_unknown,
    // once for each change of the composition or commit.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void MouseUp(Qt::MouseButton button); // every button, the right one before its menu opens
    // The pointer came to rest over a link (its address) or left it (empty text).
    void LinkHovered(const QString &address);
    // 画像のサイズ was asked for the selected picture (a double click on it, its edit menu entry).
    void PictureSizeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    std::optional<ParagraphAttributes> uniformParagraphs(
        const std::function<bool(const ParagraphAttributes &, const ParagraphAttributes &)> &same) const;
    DocumentText positions() const;
    DocumentText::Range selectedRange() const;
    template <typename T, typename Read>
    std::optional<T> readSelection(Read read) const;
    void mergeSelection(const QTextCharFormat &format);
    void showText(); // the one way a text comes onto the surface (RichTextBoxFiles.cpp)
    void setWrapping(QTextOption::WrapMode wrap);
    void wrapAnywhereForEndlessPaste(const QMimeData *source);
    void showBackColor(int color);
    void applyBaseFont(const QFont &font);
    void insertParagraphBreak();
    bool leaveListAtCaret(bool onlyWhenEmpty);
    void endLinkAtCaret();
    void endPictureAtCaret();
    void showEditMenu(const QPoint &position, const QPoint &globalPosition);

    // Text coordinates of the selection as last set through SelStart/SelLength; they tell CR from
    // LF, which map to the same document position. Used while the cursor is still where we put it.
    struct TextSelection {
        int start = 0;
        int length = 0;
        int anchor = -1;
        int position = -1;
    } m_textSelection;

    document::Document *m_document = nullptr;
    QTextDocument m_blank; // shown for the moment the wrapping changes (showText)
    LinkLook *m_linkLook = nullptr;
    HeadingLook *m_headingLook = nullptr;
    QString m_hoveredLink;
    PageCaret *m_caret;
    rtf::Limits m_contentLimits = rtf::fileLimits();

    // The context menu of a right click opens after the release (see contextMenuEvent).
    enum class MenuOnRelease { None, ButtonDown, Waiting };
    MenuOnRelease m_menuOnRelease = MenuOnRelease::None;
};

template <typename T>
std::optional<T> RichTextBox::SelParagraph(T (*read)(const ParagraphAttributes &)) const
{
    const std::optional<ParagraphAttributes> first = uniformParagraphs(
        [read](const ParagraphAttributes &a, const ParagraphAttributes &b) { return read(a) == read(b); });
    return first ? std::optional<T>(read(*first)) : std::nullopt;
}

} // namespace tolva
