#include "sysdialogs/QtSystemDialogs.h"

#include "sysdialogs/JapaneseFileColumns.h"
#include "sysdialogs/RecoveryPlace.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>

namespace tolva {

namespace {

// "Description (*.a;*.b)" NUL "*.a;*.b" [NUL ...] becomes Qt's "Description (*.a *.b)". Qt reads
// the patterns from the last parenthesised group, so a description that already ends in one
// loses it rather than showing two.
QStringList qtNameFilters(const QString &filter)
{
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QChar(u'\0'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        description.remove(trailingGroup);
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        filters.append(description + QStringLiteral(" (") + patterns.simplified() + u')');
    }
    return filters;
}

// Qt's save dialog would return a name in a folder that does not exist, and the save would then
// fail; the dialog refuses it instead and stays open, so the user can correct the name.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        const QString folder = QFileInfo(chosen).absolutePath();
        if (acceptMode() == AcceptSave && !chosen.isEmpty() && !QFileInfo(folder).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 QDir::toNativeSeparators(folder)
                                     + QStringLiteral("\nこのフォルダーは存在しません。\nフォルダー名を確かめてください。"));
            return;
        }
        QFileDialog::accept();
    }
};

// A fresh dialog every call: no name is carried over, and it opens in the folder it is given.
SaveChoice runFileDialog(QWidget *owner, const QString &filter, const QString &initialDir, bool save,
                      const QString &defaultExtension)
{
    FileDialog dialog(owner);
    // Qt's own dialog on every desktop: a platform one would close before the folder check.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A new name is allowed when saving; opening wants a file that exists.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    dialog.setDirectory(initialDir);
    if (!save)
        dialog.setSidebarUrls(openSidebarUrls());
    const QStringList filters = qtNameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    if (!defaultExtension.isEmpty())
        dialog.setDefaultSuffix(defaultExtension);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.selectedFiles().value(0), std::max<int>(0, int(filters.indexOf(dialog.selectedNameFilter())))};
}

} // namespace

SaveChoice QtSystemDialogs::saveFileName(QWidget *owner, const QString &filter, const QString &initialDir)
{
    return runFileDialog(owner, filter, initialDir, true, QString());
}

QString QtSystemDialogs::openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                                      const QString &defaultExtension)
{
    return runFileDialog(owner, filter, initialDir, false, defaultExtension).path;
}

} // namespace tolva
