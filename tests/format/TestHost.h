#pragma once

// A stand-in for the main window: an EditorHost over a bare surface, and dialogs that answer
// from a script and remember how they were asked.

#include "editor/EditorHost.h"
#include "editor/RichTextBox.h"
#include "sysdialogs/SystemDialogs.h"

#include <QTextCursor>
#include <QWidget>
#include <optional>

namespace tolva::testing {

class TestHost final : public EditorHost {
public:
    RichTextBox &surface() override { return box; }
    QString &pageTitle() override { return title; }
    QString &docPath() override { return path; }
    void setCaption(const QString &text) override { caption = text; }
    QString sizeLabel() const override { return label; }
    void setSizeLabel(const QString &text) override { label = text; }
    QWidget *dialogOwner() override { return &owner; }

    QWidget owner;
    RichTextBox box;
    QString title;
    QString path;
    QString caption = QStringLiteral("Tolva Beginner");
    QString label = QStringLiteral("3");
};

class ScriptedDialogs final : public SystemDialogs {
public:
    // Answers: the colour to confirm (nothing: cancel) and the prompt's text.
    std::optional<int> colorAnswer;
    QString promptAnswer;

    // What the last call was given.
    int colorCalls = 0;
    QWidget *colorOwner = nullptr;
    int colorOffered = -1;
    int promptCalls = 0;
    QWidget *promptOwner = nullptr;
    QString promptMessage, promptTitle, promptDefault;

    QString saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void showError(QWidget *, const QString &) override {}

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
        return promptAnswer;
    }
};

// Gives the characters [start, start + length) a point size.
inline void setSize(RichTextBox &box, int start, int length, double points)
{
    box.setSelStart(start);
    box.setSelLength(length);
    box.setSelFontSize(points);
}

inline void select(RichTextBox &box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace tolva::testing
