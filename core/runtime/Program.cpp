/*
 * Keeps non-owning pointers to the windows that each Form adds and removes, makes their hosts
 * through an optional factory, and ends the program once by halting the clock, withdrawing every
 * window and calling the end handler.
 */
#include "core/runtime/Program.h"

#include "core/runtime/Form.h"

#include <algorithm>

namespace runtime {

Program::Program(Clock& clock, HostFactory hostFactory)
    : m_clock(clock)
    , m_hostFactory(std::move(hostFactory))
{
}

void Program::End()
{
    // A second call returns at once, so the clock halts and the handler runs only once.
    if (m_ended)
        return;
    m_ended = true;
    m_clock.halt();
    for (Form* form : m_forms)
        form->withdraw();
    if (m_endHandler)
        m_endHandler();
}

bool Program::anyFormVisible() const
{
    return std::any_of(m_forms.begin(), m_forms.end(), [](const Form* form) { return form->visible(); });
}

void Program::addForm(Form& form)
{
    m_forms.push_back(&form);
}

void Program::removeForm(Form& form)
{
    std::erase(m_forms, &form);
}

std::unique_ptr<FormHost> Program::createHost(Form& form) const
{
    return m_hostFactory ? m_hostFactory(form) : nullptr;
}

void Program::formHidden()
{
    // Ends only when no window in the list is still visible.
    if (!anyFormVisible())
        End();
}

} // namespace runtime
