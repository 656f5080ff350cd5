#include "sysdialogs/QtSystemDialogs.h"

#include <QFileDialog>

namespace tolva {

// Placeholder: the full contract (filter conversion, first pair selected) is built with the
// document commands.
QString QtSystemDialogs::saveFileName(QWidget *owner, const QString &filter, const QString &initialDir)
{
    return QFileDialog::getSaveFileName(owner, QString(), initialDir, filter);
}

QString QtSystemDialogs::openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                                      const QString &)
{
    return QFileDialog::getOpenFileName(owner, QString(), initialDir, filter);
}

} // namespace tolva
