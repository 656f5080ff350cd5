#include "document/Document.h"

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "rtf/Rtf.h"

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
    return text;
}

Document Opened::take() &&
{
    return {text ? std::move(text) : emptyText(), std::move(title), backColor.value_or(kWhite)};
}

Opened open(const QString &documentPath)
{
    Opened opened;
    OpenedHeader header = openHeader(documentPath);
    opened.title = std::move(header.title);
    opened.backColor = header.backColor;
    opened.headerFailure = std::move(header.failure);

    auto text = emptyText();
    opened.richTextFailure = rtf::loadFile(richTextPathOf(documentPath), text.get());
    if (opened.richTextFailure.succeeded())
        opened.text = std::move(text); // a failed read may have left part of the file behind: dropped
    return opened;
}

FileResult save(const QString &documentPath, const QTextDocument &text, const QString &title, int backColor)
{
    // Both files are made in full before either replaces its old version.
    return savePair(documentPath, headerBytes(backColor, title), rtf::write(text));
}

} // namespace tolva::document
