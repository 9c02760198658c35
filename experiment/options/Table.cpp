#include "experiment/options/Table.h"

#include "core/text/Text.h"

#include <array>
#include <cmath>
#include <string_view>

namespace experiment {

namespace {

constexpr auto Columns
    = std::to_array({N_("Menge"), N_("Läufe"), N_("Anteil der Läufe mit Kettenreaktion"), N_("k am Anfang"),
                     N_("k am Anfang: untere 95-Prozent-Grenze"), N_("k am Anfang: obere 95-Prozent-Grenze")});
// The share to four places, exact whenever the number of runs divides 10000, as 100 and 1000 do; k to three.
constexpr int ShareDecimals = 4;
constexpr int KDecimals = 3;

// value ≥ 0 rounded to places decimals, with a point whatever the locale: the table is the same on every machine.
std::string fixed(double value, int places)
{
    long long scale = 1;
    for (int place = 0; place < places; ++place)
        scale *= 10;
    const long long scaled = std::llround(value * static_cast<double>(scale));
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return std::to_string(scaled / scale) + '.' + fraction;
}

} // namespace

std::string tableOf(const Series& series)
{
    std::string table;
    for (const char* column : Columns) {
        if (!table.empty())
            table += ',';
        table += text::tr(column);
    }
    table += '\n';
    for (const Series::Point& point : series.points()) {
        const auto cells = std::to_array<std::string>(
            {std::to_string(point.amount), std::to_string(series.runs()), fixed(point.share, ShareDecimals),
             fixed(point.k, KDecimals), fixed(point.bootstrap.low, KDecimals), fixed(point.bootstrap.high, KDecimals)});
        std::string row;
        for (const std::string& cell : cells)
            row.append(row.empty() ? "" : ",").append(cell);
        table.append(row).append("\n");
    }
    return table;
}

} // namespace experiment
