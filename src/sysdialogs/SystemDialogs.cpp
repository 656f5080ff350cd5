/*
 * One pointer decides which SystemDialogs answer. systemDialogs() gives the installed one or a
 * static Qt set, and ScopedSystemDialogs swaps the pointer for its lifetime.
 */
#include "sysdialogs/SystemDialogs.h"
#include "sysdialogs/QtSystemDialogs.h"

namespace tolva {

namespace {
SystemDialogs *installed = nullptr;
}

SystemDialogs &systemDialogs()
{
    static QtSystemDialogs real;
    return installed ? *installed : real;
}

QString pageTitleMessage()
{
    return QStringLiteral("タイトルを入力して下さい");
}

QString pageTitleCaption()
{
    return QStringLiteral("ページタイトル");
}

bool SystemDialogs::promptPageDetails(QWidget *owner, PageDetails &details)
{
    // A null title (cancel) cancels the whole prompt. On OK only the title changes, and the icon
    // is set to be kept.
    const QString title = promptText(owner, pageTitleMessage(), pageTitleCaption(), details.title);
    if (title.isNull())
        return false;
    details.title = title;
    details.icon = PageDetails::Icon::Keep;
    return true;
}

bool openInBrowserOrTell(QWidget *owner, const QUrl &url)
{
    if (systemDialogs().openInBrowser(url))
        return true;
    systemDialogs().showError(owner, QStringLiteral("ブラウザを起動できませんでした。\n"
                                                    "既定のブラウザが設定されているか確かめて下さい。"));
    return false;
}

ScopedSystemDialogs::ScopedSystemDialogs(SystemDialogs *dialogs)
    : m_previous(installed)
{
    installed = dialogs;
}

ScopedSystemDialogs::~ScopedSystemDialogs()
{
    installed = m_previous;
}

} // namespace tolva
