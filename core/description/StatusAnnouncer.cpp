/*
 * Announces changes of a form's status text no more often than once every QuietMs of host time. A
 * scene change arms the alarm, and when it rings the status is recomputed, stored and announced.
 */
#include "core/description/StatusAnnouncer.h"

#include "core/description/Description.h"
#include "core/runtime/Form.h"
#include "core/runtime/Program.h"

namespace description {

// The status at construction is the baseline, so only a later difference is announced.
StatusAnnouncer::StatusAnnouncer(runtime::Form& form, std::function<void()> announce)
    : m_form(form)
    , m_announce(std::move(announce))
    , m_status(statusText(form))
    , m_quiet(form.program().clock(), [this] { quietPassed(); })
{
}

void StatusAnnouncer::elementChanged(const runtime::Element& element)
{
    // While the alarm is armed, it looks at the scene anyway.
    const bool scene = element.kind() == runtime::Kind::Shape || element.kind() == runtime::Kind::Image
        || element.kind() == runtime::Kind::Canvas;
    // While the alarm is armed, quietPassed recomputes anyway, so further changes are not checked
    // here.
    if (!scene || m_quiet.armed())
        return;
    if (statusText(m_form) != m_status)
        m_quiet.setAt(m_form.program().clock().hostNow() + QuietMs);
}

void StatusAnnouncer::quietPassed()
{
    std::string now = statusText(m_form);
    // Without a change, or while hidden, the alarm stays unarmed, so the next change waits a full
    // QuietMs again.
    if (now == m_status || !m_form.visible())
        return;
    m_status = std::move(now);
    m_announce();
    // Re-arming after an announcement spaces the next one at least QuietMs later.
    m_quiet.setAt(m_form.program().clock().hostNow() + QuietMs);
}

} // namespace description
