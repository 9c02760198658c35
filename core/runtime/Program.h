#pragma once

#include "core/runtime/Clock.h"

#include <functional>
#include <memory>
#include <vector>

namespace runtime {

class Form;
class FormHost;

// The running program: its clock, its windows and End.
class Program {
public:
    using HostFactory = std::function<std::unique_ptr<FormHost>(Form&)>;

    // Without a host factory the windows exist only as elements, as in tests.
    explicit Program(Clock& clock, HostFactory hostFactory = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() = default;

    Clock& clock() const { return m_clock; }

    // Stops the program at once: no further event of any window runs and every window goes away.
    void End();
    bool ended() const { return m_ended; }
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

    const std::vector<Form*>& forms() const { return m_forms; }
    bool anyFormVisible() const;

    // Called by Form.
    void addForm(Form& form);
    void removeForm(Form& form);
    std::unique_ptr<FormHost> createHost(Form& form) const;
    // A program whose last window has gone would run on with nothing to end it by; it ends instead.
    void formHidden();

private:
    Clock& m_clock;
    HostFactory m_hostFactory;
    std::vector<Form*> m_forms;
    bool m_ended = false;
    std::function<void()> m_endHandler;
};

} // namespace runtime
