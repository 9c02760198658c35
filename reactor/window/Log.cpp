#include "reactor/window/Log.h"

#include "core/text/Text.h"

#include <array>
#include <optional>

namespace reactor {

namespace {

struct Column {
    const char* name;
    int places;
    std::optional<double> (*value)(const Sample& sample);
};

// The log's columns, left to right. "k" is the same in every language.
constexpr auto Columns = std::to_array<Column>({
    {N_("Zeit in s"), 2, [](const Sample& sample) -> std::optional<double> { return sample.timeS; }},
    {N_("Leistung in Spaltungen pro Sekunde"), 1,
     [](const Sample& sample) -> std::optional<double> { return sample.fissionsPerS; }},
    {"k", 3, [](const Sample& sample) { return sample.k; }},
    {N_("Steuerstäbe eingefahren in %"), 1,
     [](const Sample& sample) -> std::optional<double> { return sample.rodsPercent; }},
});

} // namespace

table::Table logTable(std::span<const Sample> log)
{
    table::Table sheet;
    for (const Column& column : Columns)
        sheet.header.emplace_back(text::tr(column.name));
    for (const Sample& sample : log) {
        std::vector<table::Cell>& row = sheet.rows.emplace_back();
        for (const Column& column : Columns) {
            const std::optional<double> value = column.value(sample);
            row.push_back(value ? table::Cell(table::Number{*value, column.places}) : table::Cell());
        }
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
