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
