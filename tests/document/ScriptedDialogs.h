#pragma once

// Dialogs that answer from a script and record what they were asked, and a host over a bare
// surface: the document commands run against these as they run against the main window.

#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"

#include <QStringList>
#include <deque>

namespace tolva::testing {

class ScriptedDialogs final : public SystemDialogs {
public:
    struct FileRequest {
        bool save = false;
        QWidget *owner = nullptr;
        QString filter;
        QString initialDir;
        QString defaultExtension;
    };

    std::deque<QString> answers; // one per file dialog; empty text is a cancel
    std::vector<FileRequest> requests;
    QStringList errors;

    QString saveFileName(QWidget *owner, const QString &filter, const QString &initialDir) override
    {
        requests.push_back({true, owner, filter, initialDir, QString()});
        return next();
    }
    QString openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                         const QString &defaultExtension) override
    {
        requests.push_back({false, owner, filter, initialDir, defaultExtension});
        return next();
    }
    bool chooseColor(QWidget *, int &) override { return false; }
    QString promptText(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void showError(QWidget *, const QString &message) override { errors.append(message); }

private:
    QString next()
    {
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class SurfaceHost final : public EditorHost {
public:
    RichTextBox box;
    QString title;
    QString path;
    QString caption = QStringLiteral("Tolva Beginner");

    RichTextBox &surface() override { return box; }
    QString &pageTitle() override { return title; }
    QString &docPath() override { return path; }
    void setCaption(const QString &text) override { caption = text; }
    QString sizeLabel() const override { return QStringLiteral("3"); }
    void setSizeLabel(const QString &) override {}
    QWidget *dialogOwner() override { return &box; }
};

} // namespace tolva::testing
