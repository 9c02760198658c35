/*
 * Plays the lesson's typical run on the program's clock for the video. Pace converts frame numbers
 * to scene milliseconds at the request's fps and speed, and scales the holds so that the viewer
 * sees them at their set length. Timeline walks the run's steps in order: a press happens at once,
 * a look is held for its stretch, and an animation runs until its window's timers stop. Steps only
 * move forward, so each advanceTo resumes where the last one stopped.
 */
#include "hosts/video/Timeline.h"

#include "core/runtime/Form.h"
#include "core/runtime/Program.h"
#include "lesson/Project.h"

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
    // Rounds up: at 30 fps and speed 1/1, endMs 99 gives (100 × 30 + 999) / 1000 = 3 frames, at 0,
    // 33 and 66 ms, since frame 3 would show 100 ms.
    return ((endMs + 1) * fps * speed.denominator + perFrame - 1) / perFrame;
}

Ms Pace::sceneSpan(Ms viewerMs) const
{
    // Rounds to the nearest millisecond, halves up: 2000 ms at speed 1/3 gives (4000 + 3) / 6 =
    // 667 scene ms.
    return (viewerMs * speed.numerator * 2 + speed.denominator) / (speed.denominator * 2);
}

Timeline::Timeline(lesson::Project& project, runtime::Clock& clock, const VideoRequest& request)
    : m_project(project)
    , m_clock(clock)
    , m_pace{request.fps, request.speed}
    , m_steps(project.typicalRun({.subcritical = request.subcritical, .critical = request.critical}))
    , m_stepStartMs(clock.now())
{
}

Ms Timeline::holdMs(const lesson::RunStep& step) const
{
    switch (step.look) {
    case lesson::RunStep::Look::AtRest:
        return m_pace.sceneSpan(RestHoldMs);
    case lesson::RunStep::Look::AtTheEndState:
        return m_pace.sceneSpan(EndStateHoldMs);
    case lesson::RunStep::Look::AtTheResult:
        return m_pace.sceneSpan(PhotographHoldMs);
    }
    return 0;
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
        const lesson::RunStep& step = m_steps[m_step];
        if (step.kind == lesson::RunStep::Kind::Press) {
            // A press takes no scene time, so the next step starts at the same moment.
            step.press();
            nextStep(m_stepStartMs);
        } else if (step.kind == lesson::RunStep::Kind::Look) {
            const Ms endMs = m_stepStartMs + holdMs(step);
            if (endMs > sceneMs)
                break;
            m_clock.advanceTo(endMs);
            nextStep(endMs);
        } else {
            // The animation has ended with the tick that stopped the window's last timer.
            const runtime::Form& form = step.window();
            while (running(form)) {
                const auto due = m_clock.nextDue();
                // A tick beyond sceneMs, or nothing due, ends this call's share; the animation
                // carries on in a later call.
                if (!due || *due > sceneMs)
                    break;
                m_clock.advanceTo(*due);
            }
            if (running(form))
                break;
            nextStep(m_clock.now());
        }
    }
    // Whichever step stopped the loop, the clock still reaches sceneMs, so the frame shows that
    // moment.
    m_clock.advanceTo(sceneMs);
}

const runtime::Form& Timeline::shownForm() const
{
    return m_project.shownWindow();
}

Ms Timeline::lengthMs(const VideoRequest& request)
{
    runtime::Clock clock;
    runtime::Program program(clock);
    lesson::Project project(program);
    project.start();
    Timeline timeline(project, clock, request);
    timeline.advanceTo(NeverMs);
    // The start of the step after the last one is when the run ended.
    return timeline.m_stepStartMs;
}

} // namespace video
