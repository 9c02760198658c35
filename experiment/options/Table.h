#pragma once

#include "core/table/Table.h"
#include "experiment/model/Series.h"

#include <string>

namespace experiment {

// A complete Serie as a table for worksheets, with one header row in the language chosen and a row per amount: the
// amount, the runs, the share of them that were a chain reaction, the pooled k at the start and the bounds of its
// 95 % interval.
table::Table tableOf(const Series& series);

// A Serie's settings as part of a file name, in the language chosen: its shape, density, enrichment and reflector.
std::string settingsName(const Settings& settings);

} // namespace experiment
