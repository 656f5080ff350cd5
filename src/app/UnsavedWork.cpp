#include "app/UnsavedWork.h"

#include "document/Recovery.h"
#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"

#include <QTextDocument>

namespace tolva {

UnsavedWork::UnsavedWork(EditorHost &host)
    : m_host(host)
    , m_storedBackColor(kWhite)
{
}

void UnsavedWork::markStored()
{
    RichTextBox &surface = m_host.surface();
    surface.document()->setModified(false);
    m_storedTitle = m_host.pageTitle();
    m_storedBackColor = surface.BackColor();
}

bool UnsavedWork::exists()
{
    RichTextBox &surface = m_host.surface();
    const QString &title = m_host.pageTitle();
    const int backColor = surface.BackColor();
    const bool empty = surface.document()->isEmpty() && title.isEmpty() && backColor == kWhite;
    const bool changed = surface.document()->isModified() || title != m_storedTitle || backColor != m_storedBackColor;
    return changed && !empty;
}

void UnsavedWork::keepCopy()
{
    if (!exists())
        return;
    RichTextBox &surface = m_host.surface();
    if (document::writeRecoveryCopy(*surface.document(), m_host.pageTitle(), surface.BackColor()).succeeded())
        markStored();
}

} // namespace tolva
