#pragma once

#include "core/runtime/Clock.h"
#include "hosts/video/VideoRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace runtime {
class Form;
}

namespace lesson {
class Project;
}

namespace video {

using Ms = runtime::Clock::Ms;

// How long the video dwells where nothing moves, in the viewer's time: slow motion stretches the animations, not
// these pauses.
inline constexpr Ms RestHoldMs = 2000; // a window at rest before its Start is pressed
inline constexpr Ms EndStateHoldMs = 2000; // the subcritical window's end state, before Weiter or the end
inline constexpr Ms PhotographHoldMs = 4000; // the photograph, at the end of the video

// Which frame shows which moment: frame n shows the scenes n / fps × speed seconds after the video's start,
// rounded down to the millisecond, the unit the scenes' timers tick in.
struct Pace {
    int fps = 0;
    Speed speed;

    Ms sceneMs(std::int64_t frame) const;
    // The frames that show the moments from 0 up to and including endMs.
    std::int64_t frameCount(Ms endMs) const;
    // The stretch of scene time that the viewer sees for viewerMs, rounded to the millisecond.
    Ms sceneSpan(Ms viewerMs) const;
};

// A typical run through the chosen windows, played on the program's clock as a person would: a window at rest,
// Start, its animation to the end, Weiter, the next window, and a last look at the result.
class Timeline {
public:
    Timeline(lesson::Project& project, runtime::Clock& clock, const VideoRequest& request);

    // Presses what is due and serves every tick up to and including sceneMs.
    void advanceTo(Ms sceneMs);
    bool finished() const { return m_step == m_steps.size(); }
    // The window on screen at the current moment.
    const runtime::Form& shownForm() const;

    // The scene time at which the run ends, found by playing it through on a program without windows.
    static Ms lengthMs(const VideoRequest& request);

private:
    struct Step {
        enum class Kind { Hold, Press, Settle };
        Kind kind;
        Ms holdMs = 0;
        std::function<void()> press;
        // For Settle: the window whose timers must all have stopped.
        std::function<const runtime::Form&()> form;
    };

    void hold(Ms viewerMs);
    void press(std::function<void()> action);
    void settle(std::function<const runtime::Form&()> form);
    bool running(const runtime::Form& form) const;
    void nextStep(Ms at);

    lesson::Project& m_project;
    runtime::Clock& m_clock;
    Pace m_pace;
    std::vector<Step> m_steps;
    std::size_t m_step = 0;
    // When the current step began.
    Ms m_stepStartMs = 0;
};

} // namespace video
