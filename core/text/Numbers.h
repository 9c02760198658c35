#pragma once

#include <string>

namespace text {

// Numbers as the chosen language writes them, for every host: its decimal separator, its thousands separator and
// its percent sign with its spacing.

// Whether a decimal keeps the zeros at the end of its places ("1,50") or drops them, with a separator left alone
// ("1,5", "1").
enum class Zeros { Keep, Drop };

std::string integer(long long value);
// Rounded to places decimals.
std::string decimal(double value, int places, Zeros zeros = Zeros::Keep);
// A whole percentage, 50 for one half.
std::string percent(long long value);

// Rounded to places decimals as C writes it ("-1234.50"), for files: a point, no grouping, whatever the locale of
// the process and the language chosen.
std::string plainDecimal(double value, int places);

} // namespace text
