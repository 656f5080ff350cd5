/*
 * Computes when the next recovery copy is due from two time points that are kept between changes
 * and copies.
 */
#include "app/CopySchedule.h"

#include <algorithm>

namespace tolva {

CopySchedule::CopySchedule(Duration pause, Duration longestWait)
    : m_pause(pause)
    , m_longestWait(longestWait)
{
}

void CopySchedule::changed(Clock::time_point now)
{
    // Only the first change after a copy starts the longest wait; later changes move only the
    // pause.
    if (!m_firstUncopied)
        m_firstUncopied = now;
    m_lastChange = now;
}

void CopySchedule::copied()
{
    m_firstUncopied.reset();
}

std::optional<CopySchedule::Clock::time_point> CopySchedule::due() const
{
    if (!m_firstUncopied)
        return std::nullopt;
    // With the defaults, if changes come at 0 s and then every 2 s, the due time stays at the last
    // change plus 3 s until the cap of 0 + 60 s comes first (a change at 58 s gives 61 s, so 60 s
    // wins).
    return std::min(m_lastChange + m_pause, *m_firstUncopied + m_longestWait);
}

std::optional<CopySchedule::Duration> CopySchedule::dueIn(Clock::time_point now) const
{
    const auto when = due();
    if (!when)
        return std::nullopt;
    // A due time already past gives zero, not a negative wait.
    return std::max(Duration::zero(), std::chrono::duration_cast<Duration>(*when - now));
}

} // namespace tolva
