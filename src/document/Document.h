#pragma once

// A document as the editor keeps it (formatted text, page title, page colour), and its open and
// save, which the editor's window and tolva-convert share. Pure: no widget, no dialog, no words
// for the user.

#include "model/CharModel.h"
#include "text/FileFailure.h"

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace tolva::document {

struct Document {
    std::unique_ptr<QTextDocument> text;
    QString title;
    int backColor = kWhite;
};

// The base font of a freshly started editor: the default face at 9 points.
QFont baseFont();
// An empty text in the base font.
std::unique_ptr<QTextDocument> emptyText();

// What opening a pair gave. A half that cannot be read is skipped and named in its failure;
// what it would have given is then left to the caller (the window keeps what it shows).
struct Opened {
    QString title;                       // empty when the header or its second line is missing
    std::optional<int> backColor;        // nothing: the colour line does not fit 32 bits
    std::unique_ptr<QTextDocument> text; // null when the rich text file could not be read
    FileResult headerFailure;
    FileResult richTextFailure;

    bool nothingRead() const { return headerFailure.failed() && richTextFailure.failed(); }
    // The opened document, a fresh editor's page and text standing in for what was skipped.
    Document take() &&;
};

// Reads the header at documentPath (a path after the extension rule) and the rich text file
// beside it.
Opened open(const QString &documentPath);

// Writes both files of the pair, neither of them half (see savePair).
FileResult save(const QString &documentPath, const QTextDocument &text, const QString &title, int backColor);
inline FileResult save(const QString &documentPath, const Document &document)
{
    return save(documentPath, *document.text, document.title, document.backColor);
}

} // namespace tolva::document
