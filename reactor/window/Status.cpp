/*
 * Turns the model's Status into one translated line. It joins the text for the criticality with
 * the text for the power's course. In each switch the last enumerator leaves the switch, and the
 * shared return after it builds that case's text.
 */
#include "reactor/window/Status.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "reactor/model/Core.h"

#include <cmath>

namespace reactor {

namespace {

// Doubling times under this many seconds are shown with a decimal.
constexpr double WholeSecondsFrom = 10;

std::string criticalityText(Criticality criticality)
{
    switch (criticality) {
    case Criticality::Measuring:
        return std::string(text::tr("k wird noch gemessen"));
    case Criticality::Unmeasurable:
        return std::string(text::tr("zu wenige Neutronen, um k zu messen"));
    case Criticality::Subcritical:
        return std::string(text::tr("unterkritisch (k < 1)"));
    case Criticality::Critical:
        return std::string(text::tr("kritisch (k ≈ 1)"));
    case Criticality::Supercritical:
        return std::string(text::tr("überkritisch (k > 1)"));
    case Criticality::PromptCritical:
        // Leaves the switch for the text below, which names the threshold Core::PromptCriticalK
        // with two places.
        break;
    }
    return text::format(text::tr("prompt überkritisch (k > %1), ohne die Bremse der verzögerten Neutronen"),
                        {text::decimal(Core::PromptCriticalK, 2)});
}

std::string secondsText(double seconds)
{
    // For example, 4.27 s is shown with one place and 12.6 s as a whole 13.
    return text::decimal(seconds, seconds < WholeSecondsFrom ? 1 : 0);
}

std::string courseText(const Status& status)
{
    switch (status.course) {
    case Course::Measuring:
        return std::string(text::tr("die Leistung wird noch gemessen"));
    case Course::Falling:
        // Falling and Rising both dereference doublingS unchecked, so the status must carry it for
        // these courses. For Falling, the text calls it the halving time.
        return text::format(text::tr("die Leistung fällt und halbiert sich in %1 s"), {secondsText(*status.doublingS)});
    case Course::Steady:
        return std::string(text::tr("die Leistung bleibt etwa gleich"));
    case Course::Rising:
        return text::format(text::tr("die Leistung steigt und verdoppelt sich in %1 s"),
                            {secondsText(*status.doublingS)});
    case Course::Faint:
        return std::string(text::tr("fast keine Spaltungen mehr, die Leistung ist nahe null"));
    case Course::Extinct:
        break;
    }
    return std::string(text::tr("erloschen – es gibt keine Spaltungen mehr"));
}

} // namespace

std::string statusText(const Status& status)
{
    // An extinct reactor gets the course text alone, with no criticality part and no dash.
    if (status.course == Course::Extinct)
        return courseText(status);
    // TRANSLATORS: The reactor's status line: what k says of the chain reaction (%1), then which way the power goes
    // (%2).
    return text::format(text::tr("%1 – %2"), {criticalityText(status.criticality), courseText(status)});
}

} // namespace reactor
