#pragma once

// A pair is saved with two renames, one for each file. So that a kill between them never leaves
// the new header beside the old rich text, a small intent file beside the pair names the two
// complete, synced temporaries before the first rename and goes after the second. Whoever next
// opens or saves the pair settles it first: a save cut short between the renames is finished,
// and the temporaries of a save killed before them are removed.

#include "text/FileFailure.h"

#include <QString>

namespace tolva::document {

// ".page.tvd.tolva-pending" beside page.tvd.
QString intentPathOf(const QString &documentPath);

// Written in full and synced, with the folder, before it returns.
FileResult writePairIntent(const QString &documentPath, qint64 headerSize, qint64 richTextSize);
void removePairIntent(const QString &documentPath);

// What settling found.
enum class Settled { Nothing, Finished, SweptLeftovers, Busy, Failed };

// Finishes a save of this pair cut short between its renames (its intent and temporaries are
// there), else removes the temporaries a killed save left. A save still running is left alone
// (Busy); a rename the system refuses leaves everything as it is (Failed).
Settled settlePair(const QString &documentPath);

} // namespace tolva::document
