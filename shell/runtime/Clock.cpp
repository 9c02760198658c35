/*
 * Keeps running timers as entries, each with a due time and a sequence number, and fires them from
 * advanceTo. Time comes from the given source, or from a virtual time that only advanceTo moves.
 * Each change to the schedule calls the scheduleChanged callback, except while ticks are served,
 * when advanceTo calls it once at the end. halt empties the schedule for good.
 */
#include "Clock.h"

#include "Elements.h"

#include <algorithm>

namespace rt {

Clock::Clock(TimeSource source)
    : m_source(std::move(source))
{
}

Clock::Ms Clock::now() const
{
    if (m_serving)
        return *m_serving;
    return m_source ? m_source() : m_virtualNow;
}

void Clock::advanceTo(Ms target)
{
    while (!m_halted) {
        // The earliest entry is searched for again on every pass because a tick handler may start
        // or stop timers; ties go to the lower sequence number.
        const auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        Timer& timer = *next->timer;
        m_serving = next->due;
        m_virtualNow = std::max(m_virtualNow, next->due);
        // The entry is rescheduled before the handler runs, because starting or stopping a timer
        // in the handler can move the vector and invalidate next. The next due time counts from
        // the nominal time, not the serving time: with interval 100 and target 350, ticks are
        // served at 100, 200 and 300, and the next is due at 400.
        next->due += timer.Interval;
        // A fresh sequence number puts this timer behind any others already due at its next time.
        next->order = m_nextOrder++;
        timer.fire();
    }
    m_serving.reset();
    // Virtual time reaches target even when nothing was due; with a time source it is never read.
    m_virtualNow = std::max(m_virtualNow, target);
    notifyScheduleChanged();
}

std::optional<Clock::Ms> Clock::nextDue() const
{
    if (m_halted || m_entries.empty())
        return std::nullopt;
    const auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.due < b.due; });
    return next->due;
}

void Clock::halt()
{
    m_halted = true;
    m_entries.clear();
    notifyScheduleChanged();
}

void Clock::start(Timer& timer)
{
    // A timer that is already running keeps its schedule, and an interval of zero or less is never
    // scheduled.
    if (m_halted || timer.Interval <= 0 || running(timer))
        return;
    // Inside a handler now() is the tick's nominal time: a timer with interval 50, enabled at the
    // tick due at 300, is due at 350.
    m_entries.push_back({&timer, now() + timer.Interval, m_nextOrder++});
    notifyScheduleChanged();
}

void Clock::stop(Timer& timer)
{
    // The callback is called only when an entry was actually removed.
    if (std::erase_if(m_entries, [&](const Entry& entry) { return entry.timer == &timer; }) > 0)
        notifyScheduleChanged();
}

bool Clock::running(const Timer& timer) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.timer == &timer; });
}

void Clock::notifyScheduleChanged()
{
    // While ticks are being served the caller re-arms once at the end.
    if (!m_serving && m_scheduleChanged)
        m_scheduleChanged();
}

} // namespace rt
