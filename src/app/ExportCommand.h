#pragma once

#include <QString>
#include <QStringList>

namespace tolva {

class EditorHost;

// Asks for a target file and a page type and writes the document there as an HTML page of that
// type (the fourth button of the first strip); the type chosen is offered first the next time. Afterwards the selection is empty at the end of the text. A page that cannot be
// written tells the user so and leaves any file of that name as it was; a written one is named in
// the status line, with its pictures' folder when it has one. Pictures of an earlier export that
// the user changed since are replaced only after a yes to the question naming them.
void ExportHtml(EditorHost &host);

// What the status line says after the page was written; picturesFolder is empty for a page
// without pictures.
QString exportedMessage(const QString &pagePath, const QString &picturesFolder);

// The question before pictures changed since the last export are replaced.
QString replaceChangedPicturesQuestion(const QStringList &files);

} // namespace tolva
