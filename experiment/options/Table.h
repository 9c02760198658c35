#pragma once

#include "core/table/Table.h"
#include "experiment/model/Series.h"

#include <string>

namespace experiment {

// A complete Serie as a table for worksheets, with one header row in the language chosen and a row per amount: the
// amount, the runs, the share of them that took most of the nuclei, the mean of k at the start and its standard
// deviation.
table::Table tableOf(const Series& series);

// A Serie's settings as part of a file name, in the language chosen: its shape, density, enrichment and reflector.
std::string settingsName(const Settings& settings);

} // namespace experiment
