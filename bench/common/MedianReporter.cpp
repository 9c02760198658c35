/*
 * Turns Google Benchmark's reports into table rows. An error becomes a missed row. Of the rest,
 * only the median aggregate is printed, judged against the goal from m_goalMs, or shown as
 * information when there is none.
 */
#include "bench/common/MedianReporter.h"

#include "bench/common/Report.h"

namespace bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred) {
            printRow(run.benchmark_name(), run.error_message, "runs", false);
            continue;
        }
        // This skips the individual repetitions and every aggregate other than the median.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        // The time comes in the run's unit, and dividing by the unit's multiplier gives seconds.
        // For example, 2.5 in milliseconds divided by 1e3 is 0.0025 s, which is 2.5 ms.
        const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        const std::string name = run.run_name.function_name;
        const std::string figure = format("%.3f ms", ms);
        if (const auto goal = m_goalMs(name))
            printRow(name, figure, format("< %g ms", *goal), ms < *goal);
        else
            printInfo(name, figure);
    }
}

} // namespace bench
