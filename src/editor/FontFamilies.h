#pragma once

#include <QStringList>

namespace tolva {

// The names the font list offers: plain family names, each once, in the list's order (letters
// compared without case first). Qt names a family that several foundries make
// "Family [foundry]"; no document or page knows such a name, so the foundry goes.
QStringList plainFamilyNames(const QStringList &families);

// The plain names of the families installed on this system.
QStringList installedFamilyNames();

} // namespace tolva
