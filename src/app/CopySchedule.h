#pragma once

// When the recovery copy of work in progress is due: a pause after the last change, and never
// later than a longest wait after the first change that no copy holds yet, so that steady typing
// is copied too. Plain time arithmetic: the caller brings the clock.

#include <chrono>
#include <optional>

namespace tolva {

class CopySchedule {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    static constexpr Duration kPause{3000};
    static constexpr Duration kLongestWait{60000};

    explicit CopySchedule(Duration pause = kPause, Duration longestWait = kLongestWait);

    void changed(Clock::time_point now);
    // A copy was taken of everything changed so far.
    void copied();
    // Nothing waits to be copied (everything is saved, or was undone to what was).
    void cancel() { copied(); }

    // When the next copy is due; nothing when no change waits.
    std::optional<Clock::time_point> due() const;
    // Time until due, at least zero.
    std::optional<Duration> dueIn(Clock::time_point now) const;

private:
    Duration m_pause;
    Duration m_longestWait;
    std::optional<Clock::time_point> m_firstUncopied;
    Clock::time_point m_lastChange{};
};

} // namespace tolva
