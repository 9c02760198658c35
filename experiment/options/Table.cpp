#include "experiment/options/Table.h"

#include "core/text/Text.h"

#include <array>
#include <string_view>

namespace experiment {

namespace {

constexpr auto Columns
    = std::to_array({N_("Menge"), N_("Läufe"), N_("Anteil der Läufe mit Kettenreaktion"), N_("k am Anfang"),
                     N_("k am Anfang: untere 95-Prozent-Grenze"), N_("k am Anfang: obere 95-Prozent-Grenze")});
// The share to four places, exact whenever the number of runs divides 10000, as 100 and 1000 do; k to three.
constexpr int SharePlaces = 4;
constexpr int FactorPlaces = 3;

} // namespace

table::Table tableOf(const Series& series)
{
    table::Table sheet;
    for (const char* column : Columns)
        sheet.header.emplace_back(text::tr(column));
    for (const Series::Point& point : series.points()) {
        sheet.rows.push_back(
            {table::Number{static_cast<double>(point.amount), 0}, table::Number{static_cast<double>(series.runs()), 0},
             table::Number{point.share, SharePlaces}, table::Number{point.k, FactorPlaces},
             table::Number{point.bootstrap.low, FactorPlaces}, table::Number{point.bootstrap.high, FactorPlaces}});
    }
    return sheet;
}

std::string settingsName(const Settings& settings)
{
    // TRANSLATORS: A Serie's settings in the name its table is offered under: %1 the density (1 to 3), %2 the share
    // of uranium-235 in per cent. Part of a file name: hyphens, no spaces, no slashes.
    const std::string_view ball = text::tr("Kugel-Dichte-%1-%2-Prozent");
    const std::string_view pattern = settings.shape == Shape::Ball ? ball : text::tr("Scheibe-Dichte-%1-%2-Prozent");
    std::string name = text::format(pattern, {std::to_string(settings.density), std::to_string(settings.enrichment)});
    if (settings.reflector)
        name.append("-").append(text::tr("Reflektor"));
    return name;
}

} // namespace experiment
