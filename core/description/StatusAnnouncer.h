#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Elements.h"

#include <functional>
#include <string>

namespace runtime {
class Form;
}

namespace description {

// The window's status text as a screen reader hears it: when the scene changes, the new status is announced
// politely, QuietMs after the change and then at most once every QuietMs while the scene goes on changing. So
// speech keeps up with a cascade, the last state is always told, and nothing is told while nothing changes. The
// rhythm keeps the host's time: it goes on while the animation is paused, stays one second in slow motion, and a
// single step always moves the scene. Between announcements the status stays as last told, so that a reader who
// caches it never holds a text the window no longer has. A hidden window changes silently.
class StatusAnnouncer {
public:
    static constexpr runtime::Clock::Ms QuietMs = 1000;

    // announce is called after the status has changed.
    StatusAnnouncer(runtime::Form& form, std::function<void()> announce);

    const std::string& status() const { return m_status; }
    // Told of every change of the window's elements.
    void elementChanged(const runtime::Element& element);

private:
    void quietPassed();

    runtime::Form& m_form;
    std::function<void()> m_announce;
    std::string m_status;
    // Armed while a change waits to be announced and for QuietMs after each announcement.
    runtime::Clock::Alarm m_quiet;
};

} // namespace description
