#pragma once

#include "experiment/model/Series.h"

#include <string>

namespace experiment {

// A complete Serie as a table for worksheets, in UTF-8 with one header row in the language chosen and a row per
// amount: the amount, the runs, the share of them that were a chain reaction, the pooled k at the start and the
// bounds of its 95 % interval. Commas separate the columns, points the decimals, in every locale.
std::string tableOf(const Series& series);

} // namespace experiment
