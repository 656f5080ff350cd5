#include "app/UnsavedWork.h"

#include "document/Document.h"
#include "document/Recovery.h"

namespace tolva {

bool hasUnsavedWork(const document::Document &document)
{
    return document.isModified() && !document.isEmpty();
}

void keepUnsavedWork(document::Document &document)
{
    if (!hasUnsavedWork(document))
        return;
    if (document::writeRecoveryCopy(document).succeeded())
        document.markStored();
}

} // namespace tolva
