#pragma once

#include "experiment/model/Series.h"

#include <string>

namespace experiment {

// A complete Serie as a table for worksheets, in UTF-8 with one header row in the language chosen and a row per
// amount: the amount, the runs, the share of them that took most of the nuclei, the mean of k at the start and its
// standard deviation. Commas separate the columns, points the decimals.
std::string tableOf(const Series& series);

} // namespace experiment
