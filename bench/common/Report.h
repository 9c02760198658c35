#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Prints one row of the table that bench/run.sh shows: what was measured, the
// figure, the goal and whether the figure meets it, separated by tabs.
void printRow(std::string_view measure, std::string_view figure, std::string_view goal, bool met);
// A row of a figure that has no goal of its own and is shown for comparison.
void printInfo(std::string_view measure, std::string_view figure);
// What a bench returns from main: failure once any row has missed its goal, so that bench/run.sh can say so.
int exitStatus();

// printf-style formatting into a std::string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

double median(std::vector<double> values);
// The value below which the fraction q of the values lie, interpolated linearly between neighbours.
double quantile(std::vector<double> values, double q);

struct Quartiles {
    double lower;
    double upper;
};
Quartiles quartiles(const std::vector<double>& values);

} // namespace bench
