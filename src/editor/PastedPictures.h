#pragma once

// Pictures that a paste or a drop brought in by themselves (a screenshot, an image copied in a
// browser, picture files dropped from the file manager) are asked for their description as the
// picture command asks, one prompt per picture. A paste that brings text with its pictures asks
// nothing: that content comes as its author made it, described or not; nor does a copy made in
// the program (the caller's part: ModelPaste.h).

#include <QTextCursor>
#include <vector>

class QTextDocument;
class QWidget;

namespace tolva {

// The pictures without a description between start and end, each a cursor that selects its
// character (it follows later edits); none when anything but pictures and paragraph breaks lies
// there.
std::vector<QTextCursor> undescribedPicturesAlone(QTextDocument *document, int start, int end);

// Asks for each picture's description, in order; an answer joins the step that inserted it, so one
// undo takes the paste back with its descriptions. Cancel leaves that picture, and the ones after
// it, without a description. A cursor that no longer selects a picture is skipped.
void askPastedPictureDescriptions(QWidget *owner, const std::vector<QTextCursor> &pictures);

} // namespace tolva
