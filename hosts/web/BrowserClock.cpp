#include "hosts/web/BrowserClock.h"

#include "hosts/web/Address.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// Tells the test interface how late a wake-up came after its tick's due time, which the timer benchmark reads.
EM_JS(void, pageTickServed, (double lateMs), { krTest.lateTicks.push(lateMs); });

runtime::Clock::TimeSource sourceFor(BrowserClock::Time time, const double& startMs)
{
    if (time == BrowserClock::Time::Virtual)
        return {};
    return [&startMs] { return static_cast<runtime::Clock::Ms>(std::floor(emscripten_get_now() - startMs)); };
}

} // namespace

BrowserClock::BrowserClock(Time time)
    : m_time(time)
    , m_startMs(emscripten_get_now())
    , m_tellsLateness(pageForTests())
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
    // While paused only the clock's alarms are armed: the time a pause lasts is never owed to the scene afterwards.
    if (const auto wake = nextWake()) {
        // A due time already past fires at once. Browsers drop the fraction of a timeout's delay, so it is rounded
        // up: a wake-up a fraction early would serve nothing, and the timeout armed again for the rest would be
        // held back to the 4 ms that browsers allow nested timeouts at the least.
        const double delayMs = std::max(0.0, std::ceil(m_startMs + static_cast<double>(*wake) - emscripten_get_now()));
        m_timeout = emscripten_set_timeout(&BrowserClock::wake, delayMs, this);
    }
}

std::optional<runtime::Clock::Ms> BrowserClock::nextWake() const
{
    return m_clock.nextWake();
}

void BrowserClock::wake(void* self)
{
    auto& clock = *static_cast<BrowserClock*>(self);
    clock.m_timeout = 0;
    if (const auto wake = clock.nextWake(); clock.m_tellsLateness && wake && *wake <= clock.m_clock.hostNow())
        pageTickServed(emscripten_get_now() - (clock.m_startMs + static_cast<double>(*wake)));
    clock.m_clock.serveDue();
}

} // namespace web
