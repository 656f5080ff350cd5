#pragma once

// The document file pair: the header file (page colour and title, two CR LF lines in code page
// 932, then the page's description and icon on a third and fourth line when it has either: readers
// of two lines stop before them) at the document path, ending in ".tvd" or ".TVD", and the rich text file (RTF) at the stem
// followed by ".tolva". Pure: no widget, no dialog.

#include "document/PageExtras.h"
#include "text/FileFailure.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tolva::document {

// The file dialogs' filter: description, NUL, patterns.
QString documentFilter();

// Whether the path ends in ".tvd" or ".TVD" (case significant).
bool hasDocumentExtension(const QString &path);
// The dialog's path unchanged when it has the document extension, else with ".tvd" appended.
QString documentPathFor(const QString &chosenPath);
// The document path without its last four characters.
QString stemOf(const QString &documentPath);
QString richTextPathOf(const QString &documentPath);

// Line 1 of the header: " 255 " for 255, "-5 " for -5.
QString colorLine(int backColor);
QByteArray headerBytes(int backColor, const QString &title, const PageExtras &extras = {});

// What the colour line of a header file that was opened gives the page background: black for a
// negative value or a line that is no whole number, the value when it fits 32 bits, and nothing
// (leave the background as it was) for a larger value.
std::optional<int> backColorFromLine(const QString &line);

struct OpenedHeader {
    QString title;      // empty when the file or its second line is missing
    std::optional<int> backColor;
    PageExtras extras;  // empty when the lines are missing; an icon that is no PNG address is dropped
    FileResult failure; // why the header could not be read
};

// Steps of opening that concern the header file; failing steps leave their lines empty.
OpenedHeader openHeader(const QString &documentPath);

} // namespace tolva::document
