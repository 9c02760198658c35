#include "RealClock.h"

#include <algorithm>

namespace shell {

RealClock::RealClock()
    : m_clock([this] { return m_elapsed.elapsed(); })
{
    m_elapsed.start();
    m_wakeup.setSingleShot(true);
    m_wakeup.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_wakeup, &QTimer::timeout, [this] { m_clock.serveDue(); });
    m_clock.setScheduleChanged([this] { arm(); });
}

void RealClock::arm()
{
    const auto due = m_clock.nextDue();
    if (!due) {
        m_wakeup.stop();
        return;
    }
    // The elapsed time counts whole milliseconds, so a wake-up that comes a
    // fraction early serves nothing and simply arms again.
    const auto wait = std::max<rt::Clock::Ms>(0, *due - m_clock.now());
    m_wakeup.start(static_cast<int>(wait));
}

} // namespace shell
