// The program on the real clock with real windows, paused and in slow motion: Start on Form1, Weiter and Start on
// Form2, then the cascade paused for a while and let run at an eighth of its speed for a while. The process's CPU
// time and its context switches are taken over each stretch; a paused program that no timer wakes switches only for
// the one wake-up that ends the stretch.

#include "bench/common/Observed.h"
#include "bench/common/Report.h"
#include "bench/common/Usage.h"

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "hosts/desktop/Startup.h"
#include "hosts/qt/FormWindow.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Time for the second window to be drawn once it is shown.
constexpr int DrawnMs = 1000;
constexpr int PausedMs = 5000;
constexpr int SlowMs = 8000;
constexpr int Slowdown = 8;
constexpr double PausedCpuGoalPercent = 0.1;
constexpr long PausedSwitchesGoal = 5;
constexpr double SlowCpuGoalPercent = 2;

struct Usage {
    Clock::time_point wall;
    double cpuSeconds;
    long switches;

    static Usage now()
    {
        const rusage usage = bench::ownUsage();
        // A voluntary switch is a wait for something: an event or a timer. Involuntary ones count the other
        // processes on a busy machine.
        return {Clock::now(), bench::cpuSeconds(usage), usage.ru_nvcsw};
    }
};

struct Stretch {
    double seconds;
    double cpuPercent;
    long switches;

    static Stretch between(const Usage& start, const Usage& end)
    {
        const double seconds = std::chrono::duration<double>(end.wall - start.wall).count();
        return {seconds, 100 * (end.cpuSeconds - start.cpuSeconds) / seconds, end.switches - start.switches};
    }
};

class Observer {
public:
    explicit Observer(lesson::Project& project)
        : m_project(project)
    {
        QTimer::singleShot(bench::PressPauseMs, [this] { startCascade(); });
    }

    void report() const
    {
        bench::printRow(bench::format("CPU while paused in the cascade (%.1f s)", m_paused.seconds),
                        bench::format("%.3f %% of a core", m_paused.cpuPercent),
                        bench::format("< %.1f %%", PausedCpuGoalPercent), m_paused.cpuPercent < PausedCpuGoalPercent);
        bench::printRow("voluntary context switches while paused", bench::format("%ld", m_paused.switches),
                        bench::format("<= %ld", PausedSwitchesGoal), m_paused.switches <= PausedSwitchesGoal);
        bench::printRow(bench::format("CPU in the cascade at 1/%d speed (%.1f s)", Slowdown, m_slow.seconds),
                        bench::format("%.2f %% of a core", m_slow.cpuPercent),
                        bench::format("< %.0f %%", SlowCpuGoalPercent), m_slow.cpuPercent < SlowCpuGoalPercent);
        bench::printInfo("voluntary context switches at 1/8 speed", bench::format("%ld", m_slow.switches));
    }

private:
    static void press(runtime::Form& form, runtime::CommandButton& button)
    {
        static_cast<qt::FormWindow*>(form.host())->pushButton(button)->click();
    }

    void startCascade()
    {
        scenes::Form1& form1 = m_project.Form1();
        press(form1, form1.Command1);
        press(form1, form1.Command2);
        scenes::Form2& form2 = m_project.Form2();
        press(form2, form2.Command1);
        runtime::Clock& clock = m_project.program().clock();
        clock.setPaused(true);
        QTimer::singleShot(DrawnMs, [this, &clock] { measurePause(clock); });
    }

    void measurePause(runtime::Clock& clock)
    {
        const Usage start = Usage::now();
        QTimer::singleShot(PausedMs, [this, start, &clock] {
            m_paused = Stretch::between(start, Usage::now());
            clock.setSlowdown(Slowdown);
            clock.setPaused(false);
            const Usage slowStart = Usage::now();
            QTimer::singleShot(SlowMs, [this, slowStart] {
                m_slow = Stretch::between(slowStart, Usage::now());
                m_project.program().End();
            });
        });
    }

    lesson::Project& m_project;
    Stretch m_paused{};
    Stretch m_slow{};
};

} // namespace

int main(int argc, char** argv)
{
    return bench::runObserved<Observer>(argc, argv);
}
