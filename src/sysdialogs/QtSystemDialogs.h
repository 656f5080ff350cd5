/*
 * Declares the SystemDialogs that systemDialogs() falls back to when none is installed; each
 * method opens a real Qt dialog. promptPageDetails replaces the base class's title-only prompt
 * with a fuller form.
 */
#pragma once

#include "sysdialogs/SystemDialogs.h"

namespace tolva {

// The real dialogs: QFileDialog, QColorDialog, QInputDialog, QMessageBox, and the title prompt.
class QtSystemDialogs final : public SystemDialogs {
public:
    SaveChoice saveFileName(QWidget *owner, const QString &filter, const QString &initialDir) override;
    QString openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                         const QString &defaultExtension) override;
    // On cancel or an invalid choice, color is set back to its start value.
    bool chooseColor(QWidget *owner, int &color) override;
    QString promptText(QWidget *owner, const QString &message, const QString &title,
                       const QString &defaultText) override;
    bool promptPageDetails(QWidget *owner, PageDetails &details) override; // QtPageDetails.cpp
    void showError(QWidget *owner, const QString &message) override;
    bool openInBrowser(const QUrl &url) override;
    bool askYesNo(QWidget *owner, const QString &message) override;
};

} // namespace tolva
