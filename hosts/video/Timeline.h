#pragma once

#include "core/runtime/Clock.h"
#include "hosts/video/VideoRequest.h"
#include "lesson/Project.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The lesson's typical run through the chosen windows, played on the program's clock, each look held for as long as
// the video dwells on it.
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
    Ms holdMs(const lesson::RunStep& step) const;
    bool running(const runtime::Form& form) const;
    void nextStep(Ms at);

    lesson::Project& m_project;
    runtime::Clock& m_clock;
    Pace m_pace;
    std::vector<lesson::RunStep> m_steps;
    std::size_t m_step = 0;
    // When the current step began.
    Ms m_stepStartMs = 0;
};

} // namespace video
