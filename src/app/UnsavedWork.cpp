/*
 * A modified document counts as unsaved work only when it holds something.
 */
#include "app/UnsavedWork.h"

#include "document/Document.h"

namespace tolva {

bool hasUnsavedWork(const document::Document &document)
{
    return document.isModified() && !document.isEmpty();
}

} // namespace tolva
