/*
 * Announces the window's status sentence only after the scene has settled. A change to a shape,
 * image or canvas arms a quiet alarm when the sentence differs from the last one announced. When
 * the alarm rings, the sentence is compared again, and it is announced only if it still differs
 * and the window is visible.
 */
#include "StatusAnnouncer.h"

#include "Description.h"
#include "Form.h"
#include "Program.h"

namespace shell {

StatusAnnouncer::StatusAnnouncer(rt::Form& form, std::function<void()> announce)
    : m_form(form)
    , m_announce(std::move(announce))
    , m_status(statusText(form))
    , m_quiet(form.program().clock(), [this] { quietPassed(); })
{
}

void StatusAnnouncer::elementChanged(const rt::Element& element)
{
    // While the alarm is armed, it looks at the scene anyway.
    const bool scene
        = element.kind() == rt::Kind::Shape || element.kind() == rt::Kind::Image || element.kind() == rt::Kind::Canvas;
    if (!scene || m_quiet.armed())
        return;
    if (statusText(m_form) != m_status)
        m_quiet.setAt(m_form.program().clock().hostNow() + QuietMs);
}

void StatusAnnouncer::quietPassed()
{
    std::string now = statusText(m_form);
    if (now == m_status || !m_form.visible())
        return;
    m_status = std::move(now);
    m_announce();
    // Re-arming makes the next announcement wait at least QuietMs as well.
    m_quiet.setAt(m_form.program().clock().hostNow() + QuietMs);
}

} // namespace shell
