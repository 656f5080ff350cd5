// The strips' commands: each one hands over to the code that does the work.
#include "app/frmMain.h"

#include "about/frmVersion.h"
#include "app/DocumentCommands.h"
#include "app/ExportCommand.h"
#include "editor/FormatCommands.h"
#include "editor/RichTextBox.h"
#include "editor/frmFont.h"

namespace tolva {

// Maps each Command to its handler: document commands go through this window's wrappers, and the
// formatting ones share runFormatCommand with the window as host, told apart by FormatCommand.
void frmMain::runCommand(Command command)
{
    switch (command) {
    case Command::NewDocument: NewDocument(); break;
    case Command::OpenDocument: OpenDocument(); break;
    case Command::SaveDocument: SaveDocument(); break;
    case Command::ExportHtml: ExportHtml(); break;
    case Command::ToggleBold: runFormatCommand(*this, FormatCommand::Bold); break;
    case Command::ToggleItalic: runFormatCommand(*this, FormatCommand::Italic); break;
    case Command::ToggleUnderline: runFormatCommand(*this, FormatCommand::Underline); break;
    case Command::ToggleStrikeThru: runFormatCommand(*this, FormatCommand::StrikeThru); break;
    // The font dialog is given the surface itself rather than the window as host.
    case Command::FontDialog: frmFont::showFor(txtMain); break;
    case Command::PageColor: ChoosePageColor(); break;
    case Command::PageTitle: runFormatCommand(*this, FormatCommand::PageTitle); break;
    case Command::SizeBigger: runFormatCommand(*this, FormatCommand::SizeBigger); break;
    case Command::SizeSmaller: runFormatCommand(*this, FormatCommand::SizeSmaller); break;
    case Command::AlignLeft: runFormatCommand(*this, FormatCommand::AlignLeft); break;
    case Command::AlignCenter: runFormatCommand(*this, FormatCommand::AlignCenter); break;
    case Command::AlignRight: runFormatCommand(*this, FormatCommand::AlignRight); break;
    // Opened modal, with this window as its owner.
    case Command::Version: frmVersion::showModal(this); break;
    }
}

// Each wrapper passes the whole window, so the free function reaches the document, surface and
// status line through it as EditorHost.
void frmMain::NewDocument()
{
    // Qualified with tolva:: because an unqualified name here would find this member itself and
    // call it again.
    tolva::NewDocument(*this);
}

void frmMain::OpenDocument()
{
    tolva::OpenDocument(*this);
}

void frmMain::SaveDocument()
{
    tolva::SaveDocument(*this);
}

void frmMain::ExportHtml()
{
    tolva::ExportHtml(*this);
}

void frmMain::ChoosePageColor()
{
    tolva::ChoosePageColor(*this);
}

void frmMain::RefreshSizeLabel()
{
    tolva::RefreshSizeLabel(*this);
}

} // namespace tolva
