#include "StatusAnnouncer.h"

#include "Description.h"
#include "Form.h"

namespace shell {

StatusAnnouncer::StatusAnnouncer(rt::Form& form, std::function<void()> announce)
    : m_form(form)
    , m_announce(std::move(announce))
    , m_status(statusText(form))
    , m_quiet(form, "StatusAnnouncement", QuietMs)
{
    m_quiet.Tick = [this] { quietPassed(); };
}

void StatusAnnouncer::elementChanged(const rt::Element& element)
{
    // While the timer runs, its next tick looks at the scene anyway.
    const bool scene = element.kind() == rt::Kind::Shape || element.kind() == rt::Kind::Canvas;
    if (!scene || m_quiet.Enabled)
        return;
    if (statusText(m_form) != m_status)
        m_quiet.Enabled = true;
}

void StatusAnnouncer::quietPassed()
{
    std::string now = statusText(m_form);
    if (now == m_status || !m_form.visible()) {
        m_quiet.Enabled = false;
        return;
    }
    m_status = std::move(now);
    m_announce();
}

} // namespace shell
