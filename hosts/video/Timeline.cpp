#include "hosts/video/Timeline.h"

#include "core/runtime/Program.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <limits>

namespace video {

namespace {

constexpr Ms MsPerSecond = 1000;
// Far beyond the end of any run: the windowless play-through stops long before it.
constexpr Ms NeverMs = std::numeric_limits<Ms>::max() / 2;

} // namespace

Ms Pace::sceneMs(std::int64_t frame) const
{
    return frame * MsPerSecond * speed.numerator / (fps * speed.denominator);
}

std::int64_t Pace::frameCount(Ms endMs) const
{
    // Frame n is shown while sceneMs(n) <= endMs, that is while n × 1000 × speed / fps < endMs + 1.
    const std::int64_t perFrame = MsPerSecond * speed.numerator;
    return ((endMs + 1) * fps * speed.denominator + perFrame - 1) / perFrame;
}

Ms Pace::sceneSpan(Ms viewerMs) const
{
    return (viewerMs * speed.numerator * 2 + speed.denominator) / (speed.denominator * 2);
}

Timeline::Timeline(lesson::Project& project, runtime::Clock& clock, const VideoRequest& request)
    : m_project(project)
    , m_clock(clock)
    , m_pace{request.fps, request.speed}
    , m_stepStartMs(clock.now())
{
    const auto form1 = [&project]() -> const runtime::Form& { return project.Form1(); };
    const auto form2 = [&project]() -> const runtime::Form& { return project.Form2(); };
    if (request.subcritical) {
        hold(RestHoldMs);
        press([&project] { project.Form1().Command1.press(); });
        settle(form1);
        hold(EndStateHoldMs);
    } else {
        // The critical window is reached as a person reaches it, before the first frame.
        press([&project] { project.Form1().Command1.press(); });
    }
    if (request.critical) {
        press([&project] { project.Form1().Command2.press(); });
        hold(RestHoldMs);
        press([&project] { project.Form2().Command1.press(); });
        settle(form2);
        hold(PhotographHoldMs);
    }
}

void Timeline::hold(Ms viewerMs)
{
    m_steps.push_back({Step::Kind::Hold, m_pace.sceneSpan(viewerMs), {}, {}});
}

void Timeline::press(std::function<void()> action)
{
    m_steps.push_back({Step::Kind::Press, 0, std::move(action), {}});
}

void Timeline::settle(std::function<const runtime::Form&()> form)
{
    m_steps.push_back({Step::Kind::Settle, 0, {}, std::move(form)});
}

bool Timeline::running(const runtime::Form& form) const
{
    for (const runtime::Timer* timer : form.timers()) {
        if (m_clock.running(*timer))
            return true;
    }
    return false;
}

void Timeline::nextStep(Ms at)
{
    ++m_step;
    m_stepStartMs = at;
}

void Timeline::advanceTo(Ms sceneMs)
{
    while (!finished()) {
        const Step& step = m_steps[m_step];
        if (step.kind == Step::Kind::Press) {
            step.press();
            nextStep(m_stepStartMs);
        } else if (step.kind == Step::Kind::Hold) {
            const Ms endMs = m_stepStartMs + step.holdMs;
            if (endMs > sceneMs)
                break;
            m_clock.advanceTo(endMs);
            nextStep(endMs);
        } else {
            // The animation has ended with the tick that stopped the window's last timer.
            const runtime::Form& form = step.form();
            while (running(form)) {
                const auto due = m_clock.nextDue();
                if (!due || *due > sceneMs)
                    break;
                m_clock.advanceTo(*due);
            }
            if (running(form))
                break;
            nextStep(m_clock.now());
        }
    }
    m_clock.advanceTo(sceneMs);
}

const runtime::Form& Timeline::shownForm() const
{
    if (m_project.hasForm2() && m_project.Form2().visible())
        return m_project.Form2();
    return m_project.Form1();
}

Ms Timeline::lengthMs(const VideoRequest& request)
{
    runtime::Clock clock;
    runtime::Program program(clock);
    lesson::Project project(program);
    project.start();
    Timeline timeline(project, clock, request);
    timeline.advanceTo(NeverMs);
    return timeline.m_stepStartMs;
}

} // namespace video
