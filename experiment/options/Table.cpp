#include "experiment/options/Table.h"

#include "core/text/Text.h"

#include <array>
#include <cstdio>

namespace experiment {

namespace {

constexpr auto Columns = std::to_array({N_("Menge"), N_("Läufe"), N_("Anteil der Läufe mit den meisten Kernen"),
                                        N_("k am Anfang (Mittel)"), N_("k am Anfang (Standardabweichung)")});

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
        std::array<char, 96> row{};
        std::snprintf(row.data(), row.size(), "%d,%d,%.2f,%.3f,%.3f\n", point.amount, series.runs(), point.share,
                      point.meanK, point.kSpread);
        table += row.data();
    }
    return table;
}

} // namespace experiment
