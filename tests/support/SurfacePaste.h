#pragma once

// Pasting into the surface as a user does.

#include "editor/RichTextBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace tolva::testing {

// Puts the data on the clipboard (which takes it) and pastes it with Ctrl+V; a refusal, told once
// the paste is over, has been shown when this returns.
inline void pasteWithCtrlV(RichTextBox &box, QMimeData *data)
{
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

} // namespace tolva::testing
