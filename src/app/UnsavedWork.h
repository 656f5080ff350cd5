#pragma once

// Work that was never saved, of which a recovery copy is kept (RecoveryKeeper).

namespace tolva {

namespace document {
class Document;
}

// The document differs from what was last stored, and is not empty.
bool hasUnsavedWork(const document::Document &document);

} // namespace tolva
