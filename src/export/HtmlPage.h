#pragma once

// The exported page: a fixed skeleton around the body (HtmlBody.h), with the title and the page
// colour, every line ended by CR LF. Title and body are not escaped. On disk it is code page 932
// with character references for what the code page lacks. Pure: no widget, no dialog.

#include "model/CharModel.h"
#include "text/FileFailure.h"

#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>

class QTextDocument;

namespace tolva::document {
class Document;
}

namespace tolva::html {

struct PageSettings {
    QFont baseFont;          // the surface's base font (text without a face or size of its own)
    int backColor = kWhite;  // the page colour, a colour value
    QString title;
    QString description = {}; // the UTF-8 page's description; empty: its first paragraph's text
    QString icon = {};        // a data: address of a PNG (model/PageIcon.h); empty: none
    QString picturesFolder = {}; // the pictures' folder as the page refers to it (PagePictures.h); empty
                                 // while the page has no file
};

// What the page takes from a document: its base font, page colour, title, description and icon.
PageSettings pageSettings(const document::Document &document);

// The dialog's path unchanged when it ends in ".htm", ".HTM", ".html" or ".HTML" (case
// significant), else with ".htm" appended.
QString htmlTargetPath(const QString &chosenPath);

// Gives the page to output in consecutive parts; stops and returns false when output does.
bool writeHtmlPage(const QTextDocument &document, const PageSettings &settings,
                   const std::function<bool(QStringView)> &output);
QString htmlPage(const QTextDocument &document, const PageSettings &settings);

// Writes the page beside path and renames it over path when complete, its pictures in the folder
// beside it (PictureFolder.h); on failure path and that folder are left as they were.
FileResult saveHtmlPage(const QString &path, const QTextDocument &document, const PageSettings &settings);

} // namespace tolva::html
