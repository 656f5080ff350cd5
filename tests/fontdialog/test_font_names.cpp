// The font box: the names its list offers and the name that OK applies, typed or picked.
#include "FontDialogTest.h"
#include "editor/ColorPreview.h"
#include "editor/FontFamilies.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

TEST_F(FontDialog, FontListFillsOnceOnFirstFocusSortedWithTheEditTextKept)
{
    format(0, 3, kBlack, QStringLiteral("Serif"), 10);
    frmFont *dialog = open(0, 3);
    QApplication::setActiveWindow(dialog);
    ASSERT_FALSE(dialog->fontsLoaded());
    dialog->cmbFont->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dialog->fontsLoaded()) << "focus in the font box fills the list";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy pointer restored";
    EXPECT_EQ(dialog->cmbFont->currentText(), QStringLiteral("Serif"));

    QStringList listed;
    for (int i = 0; i < dialog->cmbFont->count(); ++i)
        listed << dialog->cmbFont->itemText(i);
    EXPECT_EQ(listed, installedFamilyNames());
    for (const QString &family : QFontDatabase::families()) {
        const QString plain = family.section(QStringLiteral(" ["), 0, 0);
        EXPECT_EQ(listed.count(plain), 1) << family.toStdString();
    }

    dialog->cmdColor->setFocus(Qt::TabFocusReason);
    dialog->cmbFont->setEditText(QStringLiteral("Typed"));
    dialog->cmbFont->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialog->cmbFont->count(), listed.size()) << "filled once per opening";
    EXPECT_EQ(dialog->cmbFont->currentText(), QStringLiteral("Typed"));
}

TEST(FontFamilies, TheListHoldsPlainNamesEachOnceSorted)
{
    struct Row { QStringList families; QStringList listed; };
    const Row rows[] = {
        {{"Nimbus Sans [urw]", "Nimbus Sans [UKWN]"}, {"Nimbus Sans"}},    // several foundries
        {{"DejaVu Serif", "Nimbus Sans [urw]", "Nimbus Sans"}, {"DejaVu Serif", "Nimbus Sans"}},
        {{"b", "B", "a", "A", "ＭＳ Ｐゴシック", "Noto Sans CJK JP"},
         {"A", "a", "B", "b", "Noto Sans CJK JP", "ＭＳ Ｐゴシック"}},         // letters without case first
        {{"Font [x] Pro", "Open [Bracket"}, {"Font [x] Pro", "Open [Bracket"}}, // only a trailing foundry goes
        {{}, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(plainFamilyNames(row.families).join(u'|').toStdString(), row.listed.join(u'|').toStdString());
}

// Through real keys and clicks: the name typed is applied exactly, after leaving the box too; a
// name picked from the list is applied as listed.
TEST_F(FontDialog, TheFontBoxAppliesExactlyWhatWasTypedOrPicked)
{
    ASSERT_TRUE(installedFamilyNames().contains(QStringLiteral("Noto Serif CJK JP"))) << "fonts-noto-cjk";
    QString severalFoundries; // a family that Qt names with its foundry, if this system has one
    for (const QString &family : QFontDatabase::families()) {
        if (family.endsWith(u']') && severalFoundries.isEmpty())
            severalFoundries = family.section(QStringLiteral(" ["), 0, 0);
    }

    struct Row { QString typed; QString picked; QString applied; };
    const Row rows[] = {
        {"Noto", {}, "Noto"},                                  // the start of listed names
        {"noto serif cjk jp", {}, "noto serif cjk jp"},        // a listed name in other case
        {"NOTO SANS CJK JP", {}, "NOTO SANS CJK JP"},
        {"Noto Serif CJK JP", {}, "Noto Serif CJK JP"},
        {"No Such Face", {}, "No Such Face"},
        {{}, "Noto Serif CJK JP", "Noto Serif CJK JP"},
        {"Noto", "Noto Sans CJK JP", "Noto Sans CJK JP"},      // typed, then picked instead
        {{}, severalFoundries, severalFoundries},
    };
    for (const Row &row : rows) {
        if (row.applied.isEmpty())
            continue; // no family with several foundries here
        SCOPED_TRACE(row.applied.toStdString());
        format(0, 3, kBlack, QStringLiteral("Serif"), 10);
        frmFont *dialog = open(0, 3);
        QApplication::setActiveWindow(dialog);
        dialog->cmbFont->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(dialog->fontsLoaded());
        QLineEdit *field = dialog->cmbFont->lineEdit();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, row.typed);
        if (!row.picked.isEmpty()) {
            dialog->cmbFont->showPopup();
            QAbstractItemView *list = dialog->cmbFont->view();
            const QModelIndex item = list->model()->index(dialog->cmbFont->findText(row.picked), 0);
            ASSERT_TRUE(item.isValid());
            list->scrollTo(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // leaves the box for the colour preview
        EXPECT_EQ(QApplication::focusWidget(), dialog->txtColor);
        EXPECT_EQ(dialog->cmbFont->currentText().toStdString(), row.applied.toStdString());
        QTest::keyClick(dialog->cmdOK, Qt::Key_Space);
        EXPECT_EQ(frmFont::openInstance(), nullptr);
        select(host.box, 0, 3);
        EXPECT_EQ(host.box.SelFontName().value_or(QString()).toStdString(), row.applied.toStdString());
    }
}
