// The strips' commands: each one hands over to the code that does the work.
#include "app/frmMain.h"

#include "editor/RichTextBox.h"

namespace tolva {

void frmMain::runCommand(Command command)
{
    switch (command) {
    case Command::NewDocument: NewDocument(); break;
    case Command::OpenDocument: OpenDocument(); break;
    case Command::SaveDocument: SaveDocument(); break;
    case Command::ExportHtml: ExportHtml(); break;
    case Command::PageColor: ChoosePageColor(); break;
    default: break;
    }
}

void frmMain::NewDocument() {}
void frmMain::OpenDocument() {}
void frmMain::SaveDocument() {}
void frmMain::ExportHtml() {}
void frmMain::ChoosePageColor() {}
void frmMain::RefreshSizeLabel() {}

} // namespace tolva
