/*
 * Gives each font dialog test a host whose text box holds "abcdef", a base size setting of "9",
 * and scripted system dialogs installed while the fixture lives. Tests prepare formatting with
 * format() and open the dialog over a selection with open(). The destructor closes any instance
 * still open so the next test starts with none.
 */
#pragma once

// The font option dialog over a bare surface, with the base size setting at its start-up value.

#include "ScriptedDialogs.h"
#include "TestHost.h"
#include "editor/frmFont.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <optional>

namespace tolva::testing {

// Writes the base size into the user-scope INI store named by settingsApp(); passing nullopt
// removes the key, so a test can cover a missing setting.
inline void setBaseSetting(const std::optional<QString> &text)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, settingsApp(), settingsApp());
    if (text)
        settings.setValue(settingsSection() + u'/' + baseFontSizeKey(), *text);
    else
        settings.remove(settingsSection() + u'/' + baseFontSizeKey());
}

class FontDialog : public ::testing::Test {
protected:
    FontDialog()
    {
        host.box.setText(QStringLiteral("abcdef"));
        setBaseSetting(QStringLiteral("9"));
    }

    ~FontDialog() override
    {
        if (frmFont *open = frmFont::openInstance())
            open->close();
        // A closed dialog is deleted only at a later event pass, so this delivers the pending
        // deletion before the next test builds its own fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmFont *open(int start, int length)
    {
        select(host.box, start, length);
        return frmFont::showFor(&host.box);
    }

    void format(int start, int length, int color, const QString &face, double points)
    {
        select(host.box, start, length);
        host.box.setSelColor(color);
        host.box.setSelFontName(face);
        host.box.setSelFontSize(points);
    }

    static QString shownSize(const frmFont &dialog) { return dialog.cmbFontSize->currentText(); }

    TestHost host;
    ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after them and destroyed before them, and it never
    // refers to a ScriptedDialogs that is already gone.
    ScopedSystemDialogs installed{&dialogs};
};

} // namespace tolva::testing
