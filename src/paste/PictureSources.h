#pragma once

// Pictures that come from outside the document: an image file, the source of a pasted <img> (a
// data: URL or a local file; nothing is fetched from the network), and the size a picture takes
// on a surface of a given width.

#include "model/Picture.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

class QTextDocument;

namespace tolva {

// A picture from an image file. The byte limit is checked before the file is read; a file that is
// no picture Qt can read is Unreadable.
PictureResult pictureFromFile(const QString &path);

// The local file an <img> source names in HTML copied from a page that is a local file: a file:
// URL, an absolute path, or an address relative to the page (browsers copy a page's relative
// addresses as they are, and name the page beside them). Empty text for anything else: a remote
// address, and every source of HTML from the web or from a program that names no page.
QString localFileOfSource(const QString &source, const QUrl &page = {});

// A pasted <img>'s picture from a data: URL or a local file; nothing for a source that is neither.
std::optional<PictureResult> pictureOfImageSource(const QString &source, const QUrl &page = {});

// The shown size made to fit a width, its proportions kept; a size within it, or a width that is
// not positive, leaves it as it is.
QSize fittedSize(QSize shown, int width);

// Replaces each image of imported HTML by the picture its source gives, at the size its <img>
// asked for (else its natural size) and with its alt text; an image that gives none is removed.
// Returns the refusal of a picture beyond the limits, else of one that does not decode, if any.
PictureRefusal resolvePastedImages(QTextDocument &content, const QUrl &page = {});

} // namespace tolva
