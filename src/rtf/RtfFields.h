#pragma once

// The one kind of field the document keeps: a hyperlink. Its instruction, as Word, LibreOffice
// and others write it: HYPERLINK "address" with switches; \l "name" names a place in the page.

#include <QString>
#include <QStringView>

namespace tolva::rtf {

// The address a HYPERLINK instruction links to ("#name" for \l "name" alone, address#name for
// both), or empty text for another field, an instruction without an address or an address the
// document refuses (model/LinkAddress.h).
QString hyperlinkAddress(QStringView instruction);

} // namespace tolva::rtf
