#pragma once

#include "core/runtime/Form.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace classroom {

// What a key means to a window, whatever the host calls it.
enum class WindowKey { Next, Previous, Press, Up, Down, Other };

// The one rule of a window's keys, the same in every host. The teacher's controls see a key first. Tab and Shift+Tab
// move the form's focus, also while held. Space and Enter press the focused button once however long they are held,
// on the key going down, so their release is swallowed: the button must not press again when the key comes up. The
// arrows up and down go to the window where it takes them (runtime::Form::arrow), else to the focused control. A
// held key's repeats act only where holding a key makes sense, and only a repeat of a key that went down in this
// window counts: the first press in a newly opened window always acts, also when the window system calls it a repeat
// because the release of the key that opened the window reached the new window just before it.
template <typename KeyCode>
class WindowKeys {
public:
    // What the teacher's controls make of a key going down, told whether it is a held key's repeat: true when they
    // take it.
    using Teacher = std::function<bool(bool held)>;

    explicit WindowKeys(runtime::Form& form)
        : m_form(form)
    {
    }

    // A key going down, by the host's code of it: true when the window takes it.
    bool pressed(const KeyCode& code, bool repeated, WindowKey key, const Teacher& teacher = {})
    {
        const bool down = std::find(m_down.begin(), m_down.end(), code) != m_down.end();
        if (!down)
            m_down.push_back(code);
        const bool held = repeated && down;
        if (teacher && teacher(held))
            return true;
        switch (key) {
        case WindowKey::Next:
        case WindowKey::Previous:
            m_form.tab(key == WindowKey::Previous);
            return true;
        case WindowKey::Press:
            if (!held)
                m_form.pressFocused();
            return true;
        case WindowKey::Up:
        case WindowKey::Down:
            return m_form.arrow(key == WindowKey::Up ? runtime::Arrow::Up : runtime::Arrow::Down);
        case WindowKey::Other:
            return false;
        }
        return false;
    }

    // A key coming up: true when the window swallows it. A release that the window system calls a repeat belongs to
    // a key still held.
    bool released(const KeyCode& code, bool repeated, WindowKey key)
    {
        if (!repeated)
            std::erase(m_down, code);
        return key == WindowKey::Press;
    }

    // A window shown anew has seen no key go down.
    void forget() { m_down.clear(); }

private:
    runtime::Form& m_form;
    std::vector<KeyCode> m_down;
};

} // namespace classroom
