#include "BrowserClock.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// Tells the page how late a wake-up came after its tick's due time, which the timer benchmark reads.
EM_JS(void, pageTickServed, (double lateMs), { Page.tickServed(lateMs); });

rt::Clock::TimeSource sourceFor(BrowserClock::Time time, const double& startMs)
{
    if (time == BrowserClock::Time::Virtual)
        return {};
    return [&startMs] { return static_cast<rt::Clock::Ms>(std::floor(emscripten_get_now() - startMs)); };
}

} // namespace

BrowserClock::BrowserClock(Time time)
    : m_time(time)
    , m_startMs(emscripten_get_now())
    , m_clock(sourceFor(time, m_startMs))
{
    if (m_time == Time::Real)
        m_clock.setScheduleChanged([this] { arm(); });
}

BrowserClock::~BrowserClock()
{
    if (m_timeout)
        emscripten_clear_timeout(m_timeout);
}

void BrowserClock::arm()
{
    if (m_timeout)
        emscripten_clear_timeout(m_timeout);
    m_timeout = 0;
    if (const auto due = m_clock.nextDue()) {
        // A due time already past fires at once. The clock reads whole milliseconds, so a wake-up a fraction early
        // serves nothing and arms again for the rest.
        const double delayMs = std::max(0.0, m_startMs + static_cast<double>(*due) - emscripten_get_now());
        m_timeout = emscripten_set_timeout(&BrowserClock::wake, delayMs, this);
    }
}

void BrowserClock::wake(void* self)
{
    auto& clock = *static_cast<BrowserClock*>(self);
    clock.m_timeout = 0;
    if (const auto due = clock.m_clock.nextDue(); due && *due <= clock.m_clock.now())
        pageTickServed(emscripten_get_now() - (clock.m_startMs + static_cast<double>(*due)));
    clock.m_clock.serveDue();
}

} // namespace web
