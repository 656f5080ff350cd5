// The prompt and message parts of the real dialogs; the file dialogs and the colour chooser
// live beside their wrappers (QtFileDialogs.cpp, QtColorDialog.cpp).
#include "sysdialogs/QtSystemDialogs.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tolva {

QString QtSystemDialogs::promptText(QWidget *owner, const QString &message, const QString &title,
                                    const QString &defaultText)
{
    bool ok = false;
    // ok is false on Cancel or close, and a null text then goes back to the caller.
    const QString text = QInputDialog::getText(owner, title, message, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return QString();
    // On OK an empty field can come back null. An empty literal keeps the rule that OK never gives
    // a null text.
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

bool QtSystemDialogs::askYesNo(QWidget *owner, const QString &message)
{
    // Return answers はい as the default. Escape maps to いいえ, so the answer is false.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tolva Beginner"), message, QMessageBox::Yes | QMessageBox::No, owner);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tolva
