/*
 * Serves timer ticks on scene time and alarms on host time. Scene time follows host time through
 * an anchor pair and a slowdown factor, and stands still while paused. advanceTo interleaves both
 * queues in host-time order. While an item is served, m_serving and m_servingHost make now() and
 * hostNow() report its nominal time and hold back schedule notifications until one at the end.
 */
#include "core/runtime/Clock.h"

#include "core/runtime/Elements.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace runtime {

Clock::Clock(TimeSource source)
    : m_source(std::move(source))
{
}

Clock::~Clock()
{
    // Alarms outliving the clock are detached, so their setAt, cancel and destructor no longer
    // reach it.
    for (Alarm* alarm : m_alarms)
        alarm->m_clock = nullptr;
}

Clock::Alarm::Alarm(Clock& clock, std::function<void()> callback)
    : m_clock(&clock)
    , m_callback(std::move(callback))
{
    // Each alarm registers itself here and removes itself in its destructor.
    clock.m_alarms.push_back(this);
}

Clock::Alarm::~Alarm()
{
    if (m_clock)
        std::erase(m_clock->m_alarms, this);
}

void Clock::Alarm::setAt(Ms hostTime)
{
    m_due = hostTime;
    if (m_clock)
        m_clock->notifyScheduleChanged();
}

void Clock::Alarm::cancel()
{
    // Cancelling an unarmed alarm sends no notification.
    if (!m_due)
        return;
    m_due.reset();
    if (m_clock)
        m_clock->notifyScheduleChanged();
}

Clock::Ms Clock::now() const
{
    if (m_serving)
        return *m_serving;
    return sceneAt(hostNow());
}

Clock::Ms Clock::hostNow() const
{
    if (m_servingHost)
        return *m_servingHost;
    return hostNowLive();
}

Clock::Ms Clock::hostNowLive() const
{
    return m_source ? m_source() : m_virtualHost;
}

Clock::Ms Clock::sceneAt(Ms host) const
{
    if (m_paused)
        return m_anchorScene;
    // Example: anchorScene 100, anchorHost 1000, slowdown 4, host 1010 gives 100 + 10 / 4 = 102,
    // truncated. A host time before the anchor gives anchorScene.
    return m_anchorScene + std::max<Ms>(host - m_anchorHost, 0) / m_slowdown;
}

void Clock::advanceTo(Ms hostTarget)
{
    // Virtual host time never moves backwards.
    if (!m_source)
        m_virtualHost = std::max(m_virtualHost, hostTarget);
    const Ms target = sceneAt(hostTarget);
    while (!m_halted) {
        const auto entry = next();
        const bool tickDue = entry != m_entries.end() && entry->due <= target;
        Alarm* alarm = nextAlarm();
        if (alarm && *alarm->m_due <= hostTarget) {
            const auto tickHost = tickDue ? hostTimeOf(entry->due) : std::nullopt;
            // While paused a tick has no host time, so the alarm rings. An alarm due at the same
            // host time as the tick rings first.
            if (!tickHost || *alarm->m_due <= *tickHost) {
                ring(*alarm);
                // A callback may change the schedule, so both queues are looked at again.
                continue;
            }
        }
        if (!tickDue)
            break;
        // Handlers that read hostNow() get the tick's nominal host time, not the live one.
        m_servingHost = hostTimeOf(entry->due);
        serve(*entry);
    }
    m_serving.reset();
    m_servingHost.reset();
    notifyScheduleChanged();
}

Clock::Alarm* Clock::nextAlarm() const
{
    Alarm* next = nullptr;
    for (Alarm* alarm : m_alarms) {
        // The strict comparison lets the earliest-registered alarm win ties.
        if (alarm->m_due && (!next || *alarm->m_due < *next->m_due))
            next = alarm;
    }
    return next;
}

void Clock::ring(Alarm& alarm)
{
    m_serving.reset();
    m_servingHost = alarm.m_due;
    alarm.m_due.reset();
    alarm.m_callback();
}

std::vector<Clock::Entry>::iterator Clock::next()
{
    return std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        // Ties go to the lower order. serve gives a served entry a fresh order, so it falls behind
        // others due at the same time.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

void Clock::serve(Entry& entry)
{
    Timer& timer = *entry.timer;
    m_serving = entry.due;
    // The next due time follows from the nominal one, so ticks do not drift. The entry is updated
    // before fire because a handler may start or stop timers and change m_entries.
    entry.due += timer.Interval;
    entry.order = m_nextOrder++;
    timer.fire();
}

std::optional<Clock::Ms> Clock::nextDue() const
{
    if (m_halted || m_entries.empty())
        return std::nullopt;
    const auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.due < b.due; });
    return next->due;
}

std::optional<Clock::Ms> Clock::nextWake() const
{
    if (m_halted)
        return std::nullopt;
    std::optional<Ms> wake;
    if (const auto due = nextDue())
        wake = hostTimeOf(*due);
    if (const Alarm* alarm = nextAlarm(); alarm && (!wake || *alarm->m_due < *wake))
        wake = alarm->m_due;
    return wake;
}

std::optional<Clock::Ms> Clock::hostTimeOf(Ms sceneTime) const
{
    if (m_paused)
        return std::nullopt;
    // Example: anchorHost 1000, anchorScene 100, slowdown 4, scene 103 gives 1000 + 3 * 4 = 1012.
    // Scene times before the anchor map to anchorHost.
    return m_anchorHost + std::max<Ms>(sceneTime - m_anchorScene, 0) * m_slowdown;
}

void Clock::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    // Whatever is already due is served before pausing. reanchor runs before the flag changes so
    // it still uses the old pace.
    if (paused)
        serveDue();
    reanchor();
    m_paused = paused;
    paceChanged();
}

bool Clock::step()
{
    if (!m_paused || m_halted)
        return false;
    const auto entry = next();
    if (entry == m_entries.end())
        return false;
    // Scene time moves forward to the tick's due time, never back.
    m_anchorScene = std::max(m_anchorScene, entry->due);
    serve(*entry);
    m_serving.reset();
    notifyScheduleChanged();
    return true;
}

void Clock::setSlowdown(int factor)
{
    if (std::find(Slowdowns.begin(), Slowdowns.end(), factor) == Slowdowns.end())
        throw std::invalid_argument("not a slow-motion factor: " + std::to_string(factor));
    if (factor == m_slowdown)
        return;
    // Re-anchoring first keeps scene time continuous across the change of factor.
    reanchor();
    m_slowdown = factor;
    paceChanged();
}

void Clock::slowDown()
{
    const auto current = std::find(Slowdowns.begin(), Slowdowns.end(), m_slowdown);
    if (current + 1 != Slowdowns.end())
        setSlowdown(*(current + 1));
}

void Clock::speedUp()
{
    const auto current = std::find(Slowdowns.begin(), Slowdowns.end(), m_slowdown);
    if (current != Slowdowns.begin())
        setSlowdown(*(current - 1));
}

void Clock::reanchor()
{
    const Ms host = hostNow();
    m_anchorScene = sceneAt(host);
    m_anchorHost = host;
}

void Clock::paceChanged()
{
    notifyScheduleChanged();
    if (m_paceChanged)
        m_paceChanged();
}

void Clock::halt()
{
    m_halted = true;
    // Dropping every entry, together with the check in start, means no tick is ever served again.
    m_entries.clear();
    notifyScheduleChanged();
}

void Clock::start(Timer& timer)
{
    // A timer that is already running, has a non-positive Interval, or is started after halt is
    // ignored. Inside a handler its first tick falls one Interval after the served tick's nominal
    // time.
    if (m_halted || timer.Interval <= 0 || running(timer))
        return;
    m_entries.push_back({&timer, now() + timer.Interval, m_nextOrder++});
    notifyScheduleChanged();
}

void Clock::stop(Timer& timer)
{
    // Schedule listeners are told only when an entry was actually removed.
    if (std::erase_if(m_entries, [&](const Entry& entry) { return entry.timer == &timer; }) > 0)
        notifyScheduleChanged();
}

bool Clock::running(const Timer& timer) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.timer == &timer; });
}

void Clock::notifyScheduleChanged()
{
    // While ticks or alarms are being served the caller re-arms once at the end.
    if (!m_serving && !m_servingHost && m_scheduleChanged)
        m_scheduleChanged();
}

} // namespace runtime
