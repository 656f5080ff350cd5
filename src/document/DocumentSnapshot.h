#pragma once

// A document taken as it stands, cheaply enough for the thread that edits it (its characters in
// one piece and its paragraphs and runs as indices into the text's format table), so that another
// thread can write the pair from it while editing goes on.

#include "document/PageExtras.h"
#include "model/ParagraphAttributes.h"
#include "model/Picture.h"
#include "rtf/Rtf.h"
#include "text/FileFailure.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <memory>
#include <vector>

class QTextDocument;

namespace tolva::document {

class Document;

struct DocumentSnapshot {
    struct Run {
        int position;
        int length;
        int format;
    };
    struct Paragraph {
        // Its attributes, not its block format: a list item's format names a list of the
        // document it was taken from.
        ParagraphAttributes attributes;
        int charFormat; // the mark that ends the paragraph before it (see Document)
        qsizetype runsEnd; // its runs end at this index of runs
    };

    QString characters; // as the text's positions count them
    QList<QTextFormat> formats;
    std::vector<Paragraph> paragraphs;
    std::vector<Run> runs;
    QFont font;
    QString title;
    PageExtras extras;
    int backColor = 0;
};

DocumentSnapshot snapshotOf(const Document &document);

// The text again, as a document of its own that gives the same rich text file.
std::unique_ptr<QTextDocument> textOf(const DocumentSnapshot &snapshot);

// The pictures the text shows, each format once.
std::vector<Picture> picturesOf(const DocumentSnapshot &snapshot);

// Writes both files of the pair from the snapshot, as save writes them from the document; with a
// reference, the pictures it names are written by name only.
FileResult save(const QString &documentPath, const DocumentSnapshot &snapshot,
                const rtf::PictureReference &reference = {});

} // namespace tolva::document
