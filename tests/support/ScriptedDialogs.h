#pragma once

// System dialogs that answer from a script and record how they were asked: what the program's
// commands run against in tests instead of real modal dialogs.

#include "sysdialogs/SystemDialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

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

    // Answers: one path per file dialog (none left, or empty text: cancel), the colour to confirm
    // (nothing: cancel) and the prompt's text.
    std::deque<QString> fileAnswers;
    // The filter pair selected in each save dialog answered with a path (none left: the first).
    std::deque<int> fileTypeAnswers;
    std::optional<int> colorAnswer;
    QString promptAnswer; // a null text answers as cancel does
    std::deque<QString> promptAnswers; // one per prompt, before promptAnswer answers the rest
    // The title prompt's answer, taken as OK; nothing: the title is asked through promptText as
    // any prompt is (a null promptAnswer cancels), the rest kept.
    std::optional<PageDetails> pageDetailsAnswer;
    bool browserStarts = true;
    bool yesNoAnswer = false;

    // What they were asked.
    std::vector<FileRequest> fileRequests;
    QStringList errors;
    QStringList questions;
    int colorCalls = 0;
    QWidget *colorOwner = nullptr;
    int colorOffered = -1;
    int promptCalls = 0;
    QWidget *promptOwner = nullptr;
    QString promptMessage, promptTitle, promptDefault;
    QStringList promptDefaults; // of every prompt, in order
    std::vector<PageDetails> pageDetailsAsked; // what the title prompt was filled in with
    QList<QUrl> opened; // what the browser was asked to open
    std::function<void(QWidget *owner)> onError; // called as each message shows

    SaveChoice saveFileName(QWidget *owner, const QString &filter, const QString &initialDir) override
    {
        fileRequests.push_back({true, owner, filter, initialDir, QString()});
        SaveChoice choice{nextFileAnswer(), 0};
        if (!choice.path.isEmpty() && !fileTypeAnswers.empty()) {
            choice.filterIndex = fileTypeAnswers.front();
            fileTypeAnswers.pop_front();
        }
        return choice;
    }

    QString openFileName(QWidget *owner, const QString &filter, const QString &initialDir,
                         const QString &defaultExtension) override
    {
        fileRequests.push_back({false, owner, filter, initialDir, defaultExtension});
        return nextFileAnswer();
    }

    bool chooseColor(QWidget *owner, int &color) override
    {
        ++colorCalls;
        colorOwner = owner;
        colorOffered = color;
        if (!colorAnswer)
            return false;
        color = *colorAnswer;
        return true;
    }

    QString promptText(QWidget *owner, const QString &message, const QString &title,
                       const QString &defaultText) override
    {
        ++promptCalls;
        promptOwner = owner;
        promptMessage = message;
        promptTitle = title;
        promptDefault = defaultText;
        promptDefaults.append(defaultText);
        if (!promptAnswers.empty()) {
            const QString answer = promptAnswers.front();
            promptAnswers.pop_front();
            return answer;
        }
        return promptAnswer;
    }

    bool promptPageDetails(QWidget *owner, PageDetails &details) override
    {
        pageDetailsAsked.push_back(details);
        if (!pageDetailsAnswer)
            return SystemDialogs::promptPageDetails(owner, details);
        details = *pageDetailsAnswer;
        return true;
    }

    void showError(QWidget *owner, const QString &message) override
    {
        errors.append(message);
        if (onError)
            onError(owner);
    }

    bool askYesNo(QWidget *, const QString &message) override
    {
        questions.append(message);
        return yesNoAnswer;
    }

    bool openInBrowser(const QUrl &url) override
    {
        opened.append(url);
        return browserStarts;
    }

private:
    QString nextFileAnswer()
    {
        if (fileAnswers.empty())
            return {};
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace tolva::testing
