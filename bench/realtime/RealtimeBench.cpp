// Both scenes on the real clock, with real windows: Start on Form1, Weiter
// when its timers have stopped, Start on Form2, Ende once the photograph is
// shown. Every tick is stamped against its due time on the program's own
// millisecond grid, which is the monotonic time since the clock started; the
// process's CPU time is taken over the whole run.

#include "bench/common/Observed.h"
#include "bench/common/Report.h"
#include "bench/common/Stamp.h"
#include "bench/common/Usage.h"

#include "core/runtime/Form.h"
#include "core/runtime/Program.h"
#include "hosts/desktop/Startup.h"
#include "hosts/qt/FormWindow.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The pretend user's pause after a scene's last tick, so that its last frame is painted.
constexpr int SettlePauseMs = 300;
constexpr double MedianGoalMs = 2;
// A tick is never served before its due time; the grid is found to within a few microseconds.
constexpr double EarliestGoalMs = -0.01;
// The error at the last tick, which would show drift, must be no larger than a typical error.
constexpr double LastTickGoalMs = 2;
constexpr double MaximumGoalMs = 10;
// Drift: the median error of the last ticks against that of the first ones.
constexpr std::size_t DriftTicks = 10;
constexpr double DriftGoalMs = 1;
constexpr double CpuGoalPercent = 2;

double msSince(Clock::time_point origin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
}

// The monotonic time at which the program's clock read 0 ms of host time. The clock counts the whole milliseconds
// since it started, so its reading changes on the grid; the moment of a change, read in a tight loop, places the grid.
long long gridOriginNs(const runtime::Clock& clock)
{
    const runtime::Clock::Ms first = clock.hostNow();
    while (true) {
        const long long before = bench::monotonicNs();
        const runtime::Clock::Ms now = clock.hostNow();
        if (now != first)
            return before - now * bench::NsPerMs;
    }
}

struct TimerLog {
    std::string name;
    runtime::Timer* timer;
    int intervalMs;
    int ticks = 0;
    // How long after its due time on the program's grid each tick was served.
    std::vector<double> errorsMs;
};

// A stretch of the run over which the CPU time is taken.
struct Span {
    double startMs = 0;
    double startCpu = 0;
    double wallMs = 0;
    double cpuSeconds = 0;

    void begin(double nowMs)
    {
        startMs = nowMs;
        startCpu = bench::processCpuSeconds();
    }
    void end(double nowMs)
    {
        wallMs = nowMs - startMs;
        cpuSeconds = bench::processCpuSeconds() - startCpu;
    }
    double percent() const { return wallMs > 0 ? 100 * cpuSeconds / (wallMs / 1e3) : 0; }
};

class Observer {
public:
    explicit Observer(lesson::Project& project)
        : m_project(project)
        , m_gridOriginNs(gridOriginNs(project.program().clock()))
    {
        watch(project.Form1(), "Form1");
        QTimer::singleShot(bench::PressPauseMs, [this] { startForm1(); });
    }

    // After the program has ended: the forms and their timers are gone.
    void report() const
    {
        for (const auto& log : m_logs)
            reportTimer(*log);
        reportCpu("CPU, Form1 run", m_form1);
        reportCpu("CPU, Form2 run", m_form2);
        reportCpu("CPU, whole run", m_whole);
        bench::printInfo("peak memory, whole run", bench::format("%.1f MiB", bench::peakMib(bench::ownUsage())));
    }

private:
    void watch(runtime::Form& form, const std::string& formName)
    {
        for (runtime::Timer* timer : form.timers()) {
            auto log
                = std::make_unique<TimerLog>(TimerLog{formName + " " + timer->name(), timer, timer->Interval, 0, {}});
            TimerLog& entry = *log;
            m_logs.push_back(std::move(log));
            timer->Tick = [this, &entry, tick = timer->Tick] {
                const double actualMs = static_cast<double>(bench::monotonicNs() - m_gridOriginNs) / bench::NsPerMs;
                // While a tick is served the clock reads its due time, in scene time, which the bench never
                // slows or pauses.
                const runtime::Clock& clock = m_project.program().clock();
                const auto dueMs = static_cast<double>(clock.hostTimeOf(clock.now()).value_or(clock.now()));
                entry.ticks += 1;
                entry.errorsMs.push_back(actualMs - dueMs);
                tick();
                checkProgress();
            };
        }
    }

    bool running(const runtime::Timer& timer) const { return m_project.program().clock().running(timer); }

    bool stopped(const runtime::Form& form) const
    {
        for (const runtime::Timer* timer : form.timers()) {
            if (running(*timer))
                return false;
        }
        return true;
    }

    void press(runtime::Form& form, runtime::CommandButton& button)
    {
        static_cast<qt::FormWindow*>(form.host())->pushButton(button)->click();
        checkProgress();
    }

    void startForm1()
    {
        m_whole.begin(msSince(m_origin));
        m_form1.begin(msSince(m_origin));
        m_stage = Stage::Form1;
        press(m_project.Form1(), m_project.Form1().Command1);
    }

    void startForm2()
    {
        scenes::Form2& form2 = m_project.Form2();
        m_form2.begin(msSince(m_origin));
        m_stage = Stage::Form2;
        press(form2, form2.Command1);
    }

    void checkProgress()
    {
        if (m_stage == Stage::Form1 && stopped(m_project.Form1())) {
            m_stage = Stage::Between;
            QTimer::singleShot(SettlePauseMs, [this] {
                m_form1.end(msSince(m_origin));
                scenes::Form1& form1 = m_project.Form1();
                press(form1, form1.Command2);
                watch(m_project.Form2(), "Form2");
                QTimer::singleShot(bench::PressPauseMs, [this] { startForm2(); });
            });
        } else if (m_stage == Stage::Form2 && stopped(m_project.Form2())) {
            m_stage = Stage::Done;
            QTimer::singleShot(SettlePauseMs, [this] {
                m_form2.end(msSince(m_origin));
                m_whole.end(msSince(m_origin));
                scenes::Form2& form2 = m_project.Form2();
                press(form2, form2.Command3);
            });
        }
    }

    static void reportTimer(const TimerLog& log)
    {
        std::vector<double> absolute;
        for (double error : log.errorsMs)
            absolute.push_back(std::abs(error));
        const double medianMs = bench::median(absolute);
        const auto worst = std::max_element(absolute.begin(), absolute.end());
        const double maximumMs = worst == absolute.end() ? 0 : *worst;
        const std::string name = bench::format("%s, %d ticks of %d ms", log.name.c_str(), log.ticks, log.intervalMs);
        const bench::Quartiles spread = bench::quartiles(log.errorsMs);
        bench::printRow(name + ": median |error| (quartiles of the error)",
                        bench::format("%.3f ms (%+.3f to %+.3f)", medianMs, spread.lower, spread.upper),
                        bench::format("< %.0f ms", MedianGoalMs), medianMs < MedianGoalMs);
        const auto earliest = std::min_element(log.errorsMs.begin(), log.errorsMs.end());
        const double earliestMs = earliest == log.errorsMs.end() ? 0 : *earliest;
        bench::printRow(name + ": earliest", bench::format("%+.3f ms", earliestMs),
                        bench::format(">= %.2f ms", EarliestGoalMs), earliestMs >= EarliestGoalMs);
        bench::printRow(name + ": maximum |error|",
                        bench::format("%.3f ms at tick %td", maximumMs, worst - absolute.begin() + 1),
                        bench::format("< %.0f ms", MaximumGoalMs), maximumMs < MaximumGoalMs);
        const double lastMs = log.errorsMs.empty() ? 0 : log.errorsMs.back();
        bench::printRow(bench::format("%s: error at tick %d", name.c_str(), log.ticks),
                        bench::format("%+.3f ms", lastMs), bench::format("|e| < %.0f ms", LastTickGoalMs),
                        std::abs(lastMs) < LastTickGoalMs);
        // Medians, so that one late tick at either end does not pass for drift.
        const auto span = static_cast<std::ptrdiff_t>(std::min(DriftTicks, log.errorsMs.size()));
        const double driftMs = bench::median({log.errorsMs.end() - span, log.errorsMs.end()})
            - bench::median({log.errorsMs.begin(), log.errorsMs.begin() + span});
        bench::printRow(bench::format("%s: drift, last %td ticks - first %td", name.c_str(), span, span),
                        bench::format("%+.3f ms", driftMs), bench::format("|d| < %.0f ms", DriftGoalMs),
                        std::abs(driftMs) < DriftGoalMs);
    }

    static void reportCpu(const char* name, const Span& span)
    {
        bench::printRow(bench::format("%s (%.1f s)", name, span.wallMs / 1e3),
                        bench::format("%.2f %% of a core", span.percent()), bench::format("< %.0f %%", CpuGoalPercent),
                        span.percent() < CpuGoalPercent);
    }

    enum class Stage { Idle, Form1, Between, Form2, Done };

    lesson::Project& m_project;
    const long long m_gridOriginNs;
    const Clock::time_point m_origin = Clock::now();
    std::vector<std::unique_ptr<TimerLog>> m_logs;
    Stage m_stage = Stage::Idle;
    Span m_form1;
    Span m_form2;
    Span m_whole;
};

} // namespace

int main(int argc, char** argv)
{
    return bench::runObserved<Observer>(argc, argv);
}
