// The surface's rich text files. A load builds a complete document first and only then replaces
// the one on screen, so a file that cannot be read leaves the document exactly as it was.
#include "editor/RichTextBox.h"

#include "rtf/Rtf.h"

#include <QTextDocument>
#include <memory>

namespace tolva {

bool RichTextBox::SaveFile(const QString &path, QString *error) const
{
    return rtf::saveFile(path, *document(), error);
}

bool RichTextBox::LoadFile(const QString &path, QString *error)
{
    auto loaded = std::make_unique<QTextDocument>();
    loaded->setDefaultFont(Font());
    if (!rtf::loadFile(path, loaded.get(), error))
        return false;
    adoptDocument(loaded.release());
    return true;
}

} // namespace tolva
