#pragma once

// Work that was never saved, and the recovery copy written of it before New, Open or the end of
// the program drops it. Nothing is asked: a copy that cannot be written stops nothing.

namespace tolva {

namespace document {
class Document;
}

// The document differs from what was last stored, and is not empty.
bool hasUnsavedWork(const document::Document &document);
// Writes a recovery copy when there is unsaved work; the copy then counts as stored.
void keepUnsavedWork(document::Document &document);

} // namespace tolva
