#include "reactor/window/Log.h"

#include "core/text/Text.h"
#include "reactor/window/Status.h"

#include <array>
#include <optional>

namespace reactor {

namespace {

struct Column {
    const char* name;
    table::Cell (*value)(const Sample& sample);
};

table::Cell number(std::optional<double> value, int places)
{
    return value ? table::Cell(table::Number{*value, places}) : table::Cell();
}

// The log's columns, left to right. "k" is the same in every language.
constexpr auto Columns = std::to_array<Column>({
    {N_("Zeit in s"), [](const Sample& sample) { return number(sample.timeS, 2); }},
    {N_("Leistung in Spaltungen pro Sekunde"), [](const Sample& sample) { return number(sample.fissionsPerS, 1); }},
    {"k", [](const Sample& sample) { return number(sample.k, 3); }},
    {N_("Steuerstäbe eingefahren in %"), [](const Sample& sample) { return number(sample.rodsPercent, 1); }},
    // TRANSLATORS: The column of the reactor's log that holds the status line as the window shows it.
    {N_("Status"), [](const Sample& sample) { return table::Cell(statusText(sample.status)); }},
});

} // namespace

table::Table logTable(std::span<const Sample> log)
{
    table::Table sheet;
    for (const Column& column : Columns)
        sheet.header.emplace_back(text::tr(column.name));
    for (const Sample& sample : log) {
        std::vector<table::Cell>& row = sheet.rows.emplace_back();
        for (const Column& column : Columns)
            row.push_back(column.value(sample));
    }
    return sheet;
}

std::string logFileName(const Setup& setup)
{
    const bool water = setup.moderator == Moderator::Water;
    // TRANSLATORS: The name a saved log of the reactor is offered under, without its ending: %1 is how far the
    // control rods were in at Start, in per cent. A file name: hyphens, no spaces, no slashes.
    const std::string_view pattern = water ? text::tr("Reaktor-Verlauf-Wasser-Stäbe-%1-Prozent")
                                           : text::tr("Reaktor-Verlauf-ohne-Wasser-Stäbe-%1-Prozent");
    return text::format(pattern, {std::to_string(setup.rodsPercent)});
}

} // namespace reactor
