/*
 * Prints tab-separated result rows to standard output and keeps one file-level flag of whether any
 * row missed its goal, so that exitStatus can report failure at the end. It also holds a
 * printf-style formatter and the median and quantile helpers used on timings.
 */
#include "bench/common/Report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// The flag is sticky: once a row misses, exitStatus reports failure for the rest of the process.
bool missed = false;

void printColumns(std::string_view measure, std::string_view figure, std::string_view goal, std::string_view verdict)
{
    std::printf("%.*s\t%.*s\t%.*s\t%.*s\n", static_cast<int>(measure.size()), measure.data(),
                static_cast<int>(figure.size()), figure.data(), static_cast<int>(goal.size()), goal.data(),
                static_cast<int>(verdict.size()), verdict.data());
    // Each row is flushed at once, so it shows up even when it is read through a pipe.
    std::fflush(stdout);
}

} // namespace

void printRow(std::string_view measure, std::string_view figure, std::string_view goal, bool met)
{
    printColumns(measure, figure, goal, met ? "met" : "MISSED");
    missed = missed || !met;
}

int exitStatus()
{
    return missed ? EXIT_FAILURE : EXIT_SUCCESS;
}

void printInfo(std::string_view measure, std::string_view figure)
{
    printColumns(measure, figure, "-", "-");
}

std::string format(const char* pattern, ...)
{
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list copy;
    va_copy(copy, arguments);
    // The sizing pass uses a copy, because vsnprintf consumes the list that it reads; the length
    // it returns leaves out the terminator.
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // One extra byte is kept for the terminator. A negative length, meaning a formatting error,
    // gives an empty string.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    va_end(arguments);
    text.resize(text.size() - 1);
    return text;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    // For an even count, nth_element puts the upper middle value at middle and only smaller or
    // equal values before it, so the lower middle value is the largest of those. For example,
    // {4,1,3,2} gives (3+2)/2 = 2.5.
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 4 values and q = 0.25, at = 0.75, so the result is v0 + 0.75·(v1−v0). With 5 values, at
    // = 1 and the result is exactly v1.
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    // The clamp keeps q = 1 from reading past the last value.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = at - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * fraction;
}

Quartiles quartiles(const std::vector<double>& values)
{
    constexpr double Lower = 0.25;
    constexpr double Upper = 0.75;
    return {quantile(values, Lower), quantile(values, Upper)};
}

} // namespace bench
