#include "document/Document.h"

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "document/PairIntent.h"
#include "document/Recovery.h"
#include "model/Picture.h"
#include "rtf/Rtf.h"

#include <QAbstractUndoItem>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace tolva::document {

QFont baseFont()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(9);
    return font;
}

std::unique_ptr<QTextDocument> emptyText()
{
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(baseFont());
    letDocumentDrawPictures(text.get());
    return text;
}

namespace {

// A value kept beside the text, changed as a step of the text's undo stack.
template <typename T>
class ValueChange final : public QAbstractUndoItem {
public:
    using Apply = void (Document::*)(const T &);
    ValueChange(Document &document, Apply apply, T before, T after)
        : m_document(document)
        , m_apply(apply)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void undo() override { (m_document.*m_apply)(m_before); }
    void redo() override { (m_document.*m_apply)(m_after); }

private:
    Document &m_document;
    Apply m_apply;
    T m_before;
    T m_after;
};

// Tells the document's watchers that a clear is taken back or done again: what was dropped
// with it comes back, or goes again.
class ClearStep final : public QAbstractUndoItem {
public:
    explicit ClearStep(Document &document)
        : m_document(document)
    {
    }
    void undo() override { emit m_document.clearUndone(); }
    void redo() override { emit m_document.clearRedone(); }

private:
    Document &m_document;
};

} // namespace

Document::Document(QObject *parent)
    : QObject(parent)
    , m_text(emptyText().release())
{
    m_text->setParent(this);
    watchText();
}

void Document::watchText()
{
    connect(m_text, &QTextDocument::contentsChanged, this, &Document::changed);
    connect(m_text, &QTextDocument::modificationChanged, this, &Document::changed);
}

template <typename T>
void Document::change(void (Document::*apply)(const T &), const T &before, const T &after)
{
    if (before == after)
        return;
    // Copies: applying changes the member that before may refer to. The text owns the step and
    // deletes it with its undo history, which never outlives this document.
    T was = before;
    T becomes = after;
    (this->*apply)(becomes);
    if (m_text->isUndoRedoEnabled())
        m_text->appendUndoItem(new ValueChange<T>(*this, apply, std::move(was), std::move(becomes)));
}

void Document::setPageTitle(const QString &title)
{
    change(&Document::applyPageTitle, m_title, title);
}

void Document::setExtras(const PageExtras &extras)
{
    change(&Document::applyExtras, m_extras, extras);
}

void Document::setPageDetails(const QString &title, const PageExtras &extras)
{
    // Steps appended inside one edit block are undone together.
    QTextCursor cursor(m_text);
    cursor.beginEditBlock();
    setPageTitle(title);
    setExtras(extras);
    cursor.endEditBlock();
}

void Document::setBackColor(int color)
{
    change(&Document::applyBackColor, m_backColor, color);
}

void Document::setDocPath(const QString &path)
{
    applyDocPath(path);
}

void Document::applyPageTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void Document::applyExtras(const PageExtras &extras)
{
    m_extras = extras;
    emit changed();
}

void Document::applyBackColor(const int &color)
{
    m_backColor = color;
    emit backColorChanged(color);
    emit changed();
}

void Document::applyDocPath(const QString &path)
{
    m_path = path;
    emit changed();
}

void Document::setBaseFontSize(double points)
{
    if (!(points > 0))
        return; // Qt ignores sizes that are not positive; keep the font as it is
    QFont font = Font();
    font.setPointSizeF(points);
    m_text->setDefaultFont(font);
    emit fontChanged(font);
    emit changed();
}

void Document::clear()
{
    // Cleared by editing, not by replacing the text, so that one undo brings it all back.
    QTextCursor cursor(m_text);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    change(&Document::applyPageTitle, m_title, QString());
    change(&Document::applyExtras, m_extras, PageExtras());
    change(&Document::applyBackColor, m_backColor, int(kWhite));
    change(&Document::applyDocPath, m_path, QString());
    if (m_text->isUndoRedoEnabled())
        m_text->appendUndoItem(new ClearStep(*this));
    cursor.endEditBlock();
    emit cleared();
}

void Document::replaceText(std::unique_ptr<QTextDocument> text)
{
    QTextDocument *previous = m_text;
    text->setParent(this);
    // Given before the text is shown: set afterwards, it would lay the whole text out again.
    text->setDefaultFont(previous->defaultFont());
    text->setUndoRedoEnabled(true);
    text->clearUndoRedoStacks();
    letDocumentDrawPictures(text.get()); // a loaded text draws the pictures it brings
    m_text = text.release();
    previous->disconnect(this);
    watchText();
    emit textReplaced();
    emit changed();
    // A view may be in the middle of handling the old text.
    previous->deleteLater();
}

void Document::takeOpened(const QString &documentPath, Opened &&opened)
{
    applyDocPath(documentPath);
    applyPageTitle(opened.title);
    applyExtras(opened.extras);
    if (opened.backColor)
        applyBackColor(*opened.backColor);
    if (opened.text)
        replaceText(std::move(opened.text));
    markStored();
}

bool Document::isModified() const
{
    return m_text->isModified() || m_title != m_storedTitle || m_extras != m_storedExtras
        || m_backColor != m_storedBackColor;
}

void Document::markStored()
{
    m_storedTitle = m_title;
    m_storedExtras = m_extras;
    m_storedBackColor = m_backColor;
    m_text->setModified(false);
    emit changed();
}

bool Document::isEmpty() const
{
    return m_text->isEmpty() && m_title.isEmpty() && m_extras.isEmpty() && m_backColor == kWhite;
}

namespace {

// Whether anything at all is at path (a dangling link counts: it is no missing file either).
bool isThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

FileResult unreadableOf(const QString &path, const FileResult &failure)
{
    return failure.failed() && isThere(path) ? failure : FileResult();
}

} // namespace

Opened open(const QString &documentPath)
{
    settlePair(documentPath); // never read half of a save that a kill cut short
    Opened opened;
    OpenedHeader header = openHeader(documentPath);
    opened.title = std::move(header.title);
    opened.extras = std::move(header.extras);
    opened.backColor = header.backColor;
    opened.headerFailure = std::move(header.failure);

    auto text = emptyText();
    opened.richTextFailure = rtf::loadFile(richTextPathOf(documentPath), text.get(), rtf::fileLimits(),
                                           storedPicturesFor(documentPath));
    if (opened.richTextFailure.succeeded())
        opened.text = std::move(text); // a failed read may have left part of the file behind: dropped
    opened.unreadable = unreadableOf(documentPath, opened.headerFailure);
    if (opened.unreadable.succeeded())
        opened.unreadable = unreadableOf(richTextPathOf(documentPath), opened.richTextFailure);
    return opened;
}

FileResult save(const QString &documentPath, const Document &document)
{
    // Both files are made in full before either replaces its old version.
    return savePair(documentPath, headerBytes(document.BackColor(), document.PageTitle(), document.Extras()), document.text());
}

} // namespace tolva::document
