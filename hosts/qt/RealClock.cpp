/*
 * Drives runtime::Clock from a Linux timerfd that a QSocketNotifier watches in the Qt event loop.
 * The clock counts milliseconds since construction. arm() turns the clock's next wake back into an
 * absolute monotonic time in nanoseconds. The clock calls arm() whenever its schedule changes.
 * When the descriptor becomes readable, the notifier calls wake(), which drains the timer and
 * serves the due ticks.
 */
#include "hosts/qt/RealClock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace qt {

namespace {

constexpr long long NsPerMs = 1000000;
constexpr long long NsPerSecond = 1000000000;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

timespec toTimespec(long long ns)
{
    // For example, 1500000000 ns becomes {1 s, 500000000 ns}.
    return {static_cast<time_t>(ns / NsPerSecond), static_cast<long>(ns % NsPerSecond)};
}

} // namespace

RealClock::RealClock()
    : m_startNs(monotonicNs())
    , m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    , m_clock([this] { return (monotonicNs() - m_startNs) / NsPerMs; })
{
    if (m_timer < 0)
        throw std::runtime_error(std::string("cannot create a timer: ") + std::strerror(errno));
    m_notifier = std::make_unique<QSocketNotifier>(m_timer, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { wake(); });
    m_clock.setScheduleChanged([this] { arm(); });
}

RealClock::~RealClock()
{
    // The notifier goes first, so it stops watching the descriptor before the descriptor is
    // closed.
    m_notifier.reset();
    close(m_timer);
}

void RealClock::arm()
{
    // A due time already past fires at once; a setting of zero disarms, as while paused: the time a pause lasts is
    // never owed to the scene afterwards.
    itimerspec setting{};
    if (const auto wake = m_clock.nextWake())
        setting.it_value = toTimespec(m_startNs + *wake * NsPerMs);
    timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void RealClock::wake()
{
    std::uint64_t expirations = 0;
    // Reading drains the expiration count; otherwise the descriptor would stay readable and the
    // notifier would keep firing. If the non-blocking read fails, no ticks are served.
    if (read(m_timer, &expirations, sizeof expirations) < 0)
        return;
    m_clock.serveDue();
}

} // namespace qt
