// The prompt and message parts of the real dialogs; the file dialogs and the colour chooser
// live beside their wrappers (QtFileDialogs.cpp, QtColorDialog.cpp).
#include "sysdialogs/QtSystemDialogs.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>

namespace tolva {

QString QtSystemDialogs::promptText(QWidget *owner, const QString &message, const QString &title,
                                    const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, message, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return QString();
    return text.isNull() ? QStringLiteral("") : text;
}

bool QtSystemDialogs::openInBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void QtSystemDialogs::showError(QWidget *owner, const QString &message)
{
    QMessageBox::critical(owner, QStringLiteral("Tolva Beginner"), message);
}

} // namespace tolva
