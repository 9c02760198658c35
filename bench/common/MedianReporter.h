#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Keeps the median of each Google Benchmark's repetitions and prints it as a table row, in milliseconds, against
// the goal that goalMs gives for the benchmark's name; a name without a goal gets a row for comparison.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    using Goal = std::function<std::optional<double>(const std::string& name)>;

    explicit MedianReporter(Goal goalMs)
        : m_goalMs(std::move(goalMs))
    {
    }

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    Goal m_goalMs;
};

} // namespace bench
