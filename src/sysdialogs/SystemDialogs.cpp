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
