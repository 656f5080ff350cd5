// The surface's rich text files. A load builds a complete text first and only then replaces the
// one on screen, so a file that cannot be read leaves the document exactly as it was.
#include "editor/RichTextBox.h"

#include "document/Document.h"
#include "rtf/Rtf.h"

#include <QTextDocument>
#include <memory>

namespace tolva {

FileResult RichTextBox::SaveFile(const QString &path) const
{
    return rtf::saveFile(path, *document());
}

FileResult RichTextBox::LoadFile(const QString &path)
{
    auto loaded = std::make_unique<QTextDocument>();
    loaded->setDefaultFont(Font());
    if (FileResult failure = rtf::loadFile(path, loaded.get()); failure.failed())
        return failure;
    m_document->replaceText(std::move(loaded));
    return std::nullopt;
}

} // namespace tolva
