#include "reactor/window/Log.h"

#include "core/text/Text.h"
#include "reactor/model/Csv.h"
#include "reactor/window/Status.h"

namespace reactor {

std::string logCsv(const Core& core)
{
    // TRANSLATORS: The header row of the reactor's log, comma-separated values: five column names, separated by
    // commas without spaces; keep the commas and the number of columns, and use no comma within a name.
    return csv(core.log(), text::tr("Zeit in s,Leistung in Spaltungen pro Sekunde,k,Steuerstäbe eingefahren in %,Status"),
               statusText);
}

} // namespace reactor
