// Qt's own texts in Japanese: the dialogs, buttons and context menu read as the translation gives
// them when it is there, and a missing or broken file leaves English and harms nothing.
#include "app/QtTranslation.h"

#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

using namespace tolva;

namespace {

// The texts a user meets in Qt's own windows, read from freshly made widgets, on one line.
std::string qtTexts()
{
    QColorDialog chooser;
    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QTextEdit surface;
    const std::unique_ptr<QMenu> menu(surface.createStandardContextMenu());
    QString selectAll;
    for (const QAction *action : menu->actions()) {
        if (action->objectName() == QStringLiteral("select-all"))
            selectAll = action->text().section(u'\t', 0, 0);
    }
    const QStringList texts{chooser.windowTitle(), save.windowTitle(),
                            buttons.button(QDialogButtonBox::Cancel)->text(), selectAll};
    return texts.join(u'|').toStdString();
}

} // namespace

TEST(QtTranslation, QtTextsReadJapaneseWhenTheFileIsThereAndEnglishWhenNot)
{
    const std::string english = "Select Color|Save As|Cancel|Select All";
    ASSERT_EQ(qtTexts(), english) << "no translation before";
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile junk(broken.filePath(QStringLiteral("qtbase_ja.qm")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a translation");
    junk.close();

    struct Row { const char *what; QString folder; bool installed; std::string texts; };
    const Row rows[] = {
        {"Qt's folder", QLibraryInfo::path(QLibraryInfo::TranslationsPath), true,
         "色を選択|名前を付けて保存|キャンセル|すべてを選択"},
        {"empty folder", empty.path(), false, english},
        {"broken file", broken.path(), false, english},
        {"no such folder", empty.filePath(QStringLiteral("gone")), false, english},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<QTranslator> translator(installQtTranslation(row.folder));
        EXPECT_EQ(translator != nullptr, row.installed);
        EXPECT_EQ(qtTexts(), row.texts);
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }
}

// Numbers and dates in Qt's dialogs (the file dialog's sizes and dates) follow the default locale,
// which the program makes Japanese whatever the system's is.
TEST(QtTranslation, TheDefaultLocaleIsJapaneseWhateverTheSystemsIs)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    const std::unique_ptr<QTranslator> translator(installQtTranslation());
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().territory(), QLocale::Japan);
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 13), QLocale::LongFormat).toStdString(), "2026年12月13日日曜日");
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(before);
}
