// The real file dialogs: a fresh QFileDialog per call that keeps the wrapper contract. Each test
// answers the dialog from a timer once it is shown.

#include "ScriptedDialogs.h"
#include "sysdialogs/QtSystemDialogs.h"
#include "sysdialogs/modCmOpen.h"
#include "sysdialogs/modCmSave.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QTest>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace tolva;

namespace {

// Runs answer on the modal dialog of that kind once it is up; answer must accept or reject it.
template <class Dialog>
void whenModal(const std::function<void(Dialog &)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

void whenShown(const std::function<void(QFileDialog &)> &answer)
{
    whenModal<QFileDialog>(answer);
}

const QString kFilter = QStringLiteral("Tolva2000Files (*.tvd;*.TVD)") + QChar(u'\0') + QStringLiteral("*.tvd;*.TVD");

class FileDialogTest : public ::testing::Test {
protected:
    ~FileDialogTest() override { QDir::setCurrent(m_current); }

    QtSystemDialogs real;
    ScopedSystemDialogs installed{&real};
    QTemporaryDir dir;
    QWidget owner;

private:
    const QString m_current = QDir::currentPath();
};

TEST_F(FileDialogTest, SaveDialogKeepsTheContract)
{
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFiles;
    QStringList filters;
    QString selectedFilter;
    QString directory;
    bool confirms = false;
    bool qtOwn = false;
    QWidget *parent = nullptr;
    const QString chosen = dir.filePath(QStringLiteral("新しい文書"));
    whenShown([&](QFileDialog &dialog) {
        mode = dialog.acceptMode();
        fileMode = dialog.fileMode();
        filters = dialog.nameFilters();
        selectedFilter = dialog.selectedNameFilter();
        directory = dialog.directory().absolutePath();
        confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        qtOwn = dialog.testOption(QFileDialog::DontUseNativeDialog);
        parent = dialog.parentWidget();
        dialog.selectFile(chosen);
        static_cast<QDialog &>(dialog).accept(); // public in QDialog
    });
    EXPECT_EQ(ShowSaveDialog(&owner, kFilter, dir.path()), chosen);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(fileMode, QFileDialog::AnyFile); // a new name is allowed
    EXPECT_EQ(filters, QStringList{QStringLiteral("Tolva2000Files (*.tvd *.TVD)")});
    EXPECT_EQ(selectedFilter, filters.value(0));
    EXPECT_EQ(directory, dir.path());
    EXPECT_TRUE(confirms);
    EXPECT_TRUE(qtOwn) << "a platform dialog would close before the folder check";
    EXPECT_EQ(parent, &owner);
}

TEST_F(FileDialogTest, OpenDialogWantsAnExistingFileAndStartsEmpty)
{
    const QString existing = dir.filePath(QStringLiteral("page.tvd"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (int call = 0; call < 2; ++call) {
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        QString offered = QStringLiteral("unset");
        whenShown([&](QFileDialog &dialog) {
            fileMode = dialog.fileMode();
            offered = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            // Accepting an existing file is the save dialog's path through the same code; an open
            // dialog accepted here can race the folder listing and stop on "file not found".
            dialog.selectFile(existing);
            dialog.reject();
        });
        EXPECT_EQ(ShowOpenDialog(&owner, kFilter, dir.path(), QString()), QString());
        EXPECT_EQ(fileMode, QFileDialog::ExistingFile);
        // Nothing is carried over from the earlier call: no file name is offered.
        EXPECT_EQ(offered, QString()) << "call " << call;
    }
}

TEST_F(FileDialogTest, CancelGivesEmptyText)
{
    whenShown([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(ShowSaveDialog(&owner, kFilter, dir.path()), QString());
    whenShown([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(ShowOpenDialog(&owner, kFilter, dir.path(), QString()), QString());
}

TEST_F(FileDialogTest, SaveDialogRefusesANameInAFolderThatDoesNotExist)
{
    const QString missing = dir.filePath(QStringLiteral("no such folder/page"));
    QString warning;
    bool stayedOpen = false;
    whenShown([&](QFileDialog &dialog) {
        dialog.selectFile(missing);
        whenModal<QMessageBox>([&](QMessageBox &box) {
            warning = box.text();
            box.accept();
        });
        static_cast<QDialog &>(dialog).accept(); // public in QDialog; returns once the warning is read
        stayedOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(ShowSaveDialog(&owner, kFilter, dir.path()), QString());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(warning.startsWith(dir.filePath(QStringLiteral("no such folder")))) << warning.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no such folder"))));
}

// As the system dialogs did, a choice moves the current directory to the chosen file's folder, so
// the next dialog opens where the user last worked; a cancel leaves it.
TEST_F(FileDialogTest, AChosenPathMakesItsFolderTheCurrentDirectory)
{
    tolva::testing::ScriptedDialogs scripted;
    ScopedSystemDialogs installScripted(&scripted);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("site/日本語")));
    const QString site = dir.filePath(QStringLiteral("site"));
    const QString japanese = dir.filePath(QStringLiteral("site/日本語"));
    struct Row { bool save; QString answer; QString current; };
    const Row rows[] = {
        {true, site + QStringLiteral("/index"), site},
        {false, japanese + QStringLiteral("/前の文書.tvd"), japanese},
        {true, QString(), japanese},                                         // cancel
        {false, QString(), japanese},                                        // cancel
        {true, dir.filePath(QStringLiteral("page.htm")), dir.path()},
        {true, dir.filePath(QStringLiteral("gone/page.htm")), dir.path()},   // a folder that went away
    };
    for (const Row &row : rows) {
        const QString before = QDir::currentPath();
        scripted.fileAnswers.push_back(row.answer);
        const QString chosen = row.save ? ShowSaveDialog(&owner, kFilter, before)
                                        : ShowOpenDialog(&owner, kFilter, before, QString());
        EXPECT_EQ(chosen, row.answer);
        EXPECT_EQ(QDir::currentPath(), row.current) << row.answer.toStdString();
    }
}

// The old 256-byte buffer is gone: a long path comes back whole.
TEST_F(FileDialogTest, PathLongerThan255BytesComesBackWhole)
{
    const QString chosen = dir.filePath(QString(120, QChar(u'長')) + QStringLiteral(".htm"));
    ASSERT_GT(chosen.toUtf8().size(), 255);
    whenShown([&](QFileDialog &dialog) {
        dialog.selectFile(chosen);
        static_cast<QDialog &>(dialog).accept(); // public in QDialog
    });
    const QString html = QStringLiteral("HTML Files (*.htm;*.HTM;*.html;*.HTML)") + QChar(u'\0')
        + QStringLiteral("*.htm;*.HTM;*.html;*.HTML");
    EXPECT_EQ(ShowSaveDialog(&owner, html, dir.path()), chosen);
}

// Answers the dialog again every 50 ms until it closes. Under the offscreen platform the queued
// events of a name filter change can empty the name field after it was filled, and accept then only
// opens the folder. After five seconds the dialog is cancelled, so a failing run ends.
void answerUntilClosed(const std::function<void(QFileDialog &)> &answer, bool *gaveUp)
{
    whenShown([answer, gaveUp](QFileDialog &dialog) {
        auto *timer = new QTimer(&dialog);
        auto *clock = new QElapsedTimer;
        clock->start();
        QObject::connect(timer, &QTimer::timeout, &dialog, [&dialog, answer, gaveUp, clock, timer] {
            if (!dialog.isVisible()) {
                timer->stop();
                return;
            }
            if (clock->elapsed() > 5000) {
                *gaveUp = true;
                dialog.reject();
                return;
            }
            answer(dialog);
        });
        QObject::connect(timer, &QObject::destroyed, [clock] { delete clock; });
        answer(dialog);
        timer->start(50);
    });
}

// The save dialog tells which file type was chosen: the index of the selected filter pair.
TEST_F(FileDialogTest, SaveDialogTellsTheChosenType)
{
    const QString filter = kFilter + QChar(u'\0') + QStringLiteral("HTMLファイル UTF-8 (*.html)") + QChar(u'\0')
        + QStringLiteral("*.html");
    for (const int type : {0, 1}) {
        QStringList filters;
        const QString chosen = dir.filePath(QStringLiteral("page%1").arg(type));
        bool gaveUp = false;
        answerUntilClosed([&](QFileDialog &dialog) {
            filters = dialog.nameFilters();
            if (dialog.selectedNameFilter() != filters.value(type))
                dialog.selectNameFilter(filters.value(type));
            // Typed, as a user would: a filter change leaves the focus in the name field, where
            // selectFile no longer writes.
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setText(QFileInfo(chosen).fileName());
            static_cast<QDialog &>(dialog).accept(); // public in QDialog
        }, &gaveUp);
        int chosenFilter = -1;
        EXPECT_EQ(ShowSaveDialog(&owner, filter, dir.path(), &chosenFilter), chosen);
        EXPECT_FALSE(gaveUp);
        EXPECT_EQ(chosenFilter, type);
        EXPECT_EQ(filters, (QStringList{QStringLiteral("Tolva2000Files (*.tvd *.TVD)"),
                                        QStringLiteral("HTMLファイル UTF-8 (*.html)")}));
    }
    whenShown([](QFileDialog &dialog) { dialog.reject(); });
    int chosenFilter = -1;
    EXPECT_EQ(ShowSaveDialog(&owner, filter, dir.path(), &chosenFilter), QString());
    EXPECT_EQ(chosenFilter, 0);
}

} // namespace

TEST(FileDialogColumns, SizesAndDatesAreJapaneseWhateverTheSystemLocale)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("memo.tvd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2000, 'x'));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));

    QString sizeShown, dateShown, folderSize;
    QFileDialog *shown = nullptr;
    whenShown([&](QFileDialog &dialog) {
        shown = &dialog;
        QAbstractItemModel *model = dialog.proxyModel();
        const auto *files = model ? qobject_cast<QFileSystemModel *>(dialog.proxyModel()->sourceModel()) : nullptr;
        if (files) {
            QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) == 2; }, 5000);
            const auto *proxy = static_cast<QAbstractProxyModel *>(model);
            const QModelIndex memo = proxy->mapFromSource(files->index(folder.filePath(QStringLiteral("memo.tvd"))));
            const QModelIndex sub = proxy->mapFromSource(files->index(folder.filePath(QStringLiteral("sub"))));
            sizeShown = memo.siblingAtColumn(1).data().toString();
            dateShown = memo.siblingAtColumn(3).data().toString();
            folderSize = sub.siblingAtColumn(1).data().toString();
        }
        dialog.reject();
    });
    QtSystemDialogs().openFileName(nullptr, kFilter, folder.path(),
                                   QString());
    ASSERT_NE(shown, nullptr);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(sizeShown, japanese.formattedDataSize(2000));
    EXPECT_EQ(dateShown, japanese.toString(QFileInfo(folder.filePath(QStringLiteral("memo.tvd"))).lastModified(),
                                           QLocale::ShortFormat));
    EXPECT_TRUE(dateShown.contains(u'/')) << dateShown.toStdString(); // 2026/05/20 16:27, not 20 May 2026
    EXPECT_EQ(folderSize, QString());
}
