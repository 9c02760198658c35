#include "reactor/window/Log.h"

#include "core/text/Text.h"
#include "reactor/model/Csv.h"

namespace reactor {

std::string logCsv(const Core& core)
{
    // TRANSLATORS: The header row of the reactor's log, comma-separated values: four column names, separated by
    // commas without spaces; keep the commas and the number of columns.
    return csv(core.log(), text::tr("Zeit in s,Leistung in Spaltungen pro Sekunde,k,Steuerstäbe eingefahren in %"));
}

} // namespace reactor
