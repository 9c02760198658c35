// The experiment's model without drawing: a whole run of 500 nuclei at each density, the Serie button's 100 runs of
// 500 nuclei, and the Serie's whole curve at each density, of the disc and of the ball. Each run has a seed of its own,
// as in the program.

#include "bench/common/MedianReporter.h"
#include "bench/common/Report.h"

#include "experiment/model/Run.h"
#include "experiment/model/Series.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Every run and every Serie here uses the largest amount of nuclei, the heaviest case.
constexpr int BusiestAmount = experiment::Amount.max;
constexpr double RunGoalMs = 20;
constexpr double SerieGoalMs = 2000;
constexpr double CurveGoalMs = 30000;
// The curves get fewer repetitions, and each of those repetitions is a single iteration, because
// one curve alone is many runs.
constexpr int Repetitions = 5;
constexpr int CurveRepetitions = 3;

// The goal lambda in main matches names by these prefixes, so every registered name must start
// with one of them to be judged against its goal.
const std::string RunPrefix = "experiment: whole run";
const std::string SeriePrefix = "experiment: Serie button";
const std::string CurvePrefix = "experiment: Serie curve";

void wholeRun(benchmark::State& state, int density)
{
    // The seed starts at 0 on every call, so each repetition replays the same sequence of seeds,
    // while each iteration within a call gets a new one.
    std::uint32_t seed = 0;
    for (auto _ : state) {
        experiment::Run run({BusiestAmount, density, seed++});
        run.fire();
        run.finish();
        // Passing the hash keeps the finished run from being optimised away.
        benchmark::DoNotOptimize(run.hash());
    }
}

void serieButton(benchmark::State& state)
{
    std::uint32_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(experiment::shareTakingMost({BusiestAmount, experiment::Density.min, seed++}));
}

void curve(benchmark::State& state, int density, experiment::Shape shape)
{
    std::uint32_t seed = 0;
    for (auto _ : state) {
        experiment::Settings settings;
        settings.density = density;
        settings.shape = shape;
        settings.seed = seed++;
        experiment::Series series(settings);
        // The loop calls advance until it returns false, so one iteration covers the whole series.
        while (series.advance(experiment::SeriesRuns)) { }
        benchmark::DoNotOptimize(series.critical());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Each density from the smallest to the largest, both included, gets a benchmark of its own.
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        benchmark::RegisterBenchmark(
            bench::format("%s, %d nuclei, density %d", RunPrefix.c_str(), BusiestAmount, density).c_str(),
            [density](benchmark::State& state) { wholeRun(state, density); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark(
        bench::format("%s, %d runs of %d nuclei, density 1", SeriePrefix.c_str(), experiment::SeriesRuns, BusiestAmount)
            .c_str(),
        serieButton)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    // Both shapes are crossed with every density, which gives one curve benchmark per pair.
    for (const auto shape : {experiment::Shape::Disc, experiment::Shape::Ball}) {
        for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
            benchmark::RegisterBenchmark(bench::format("%s, %zu amounts x %d runs, %s, density %d", CurvePrefix.c_str(),
                                                       experiment::Series::amounts().size(), experiment::SeriesRuns,
                                                       shape == experiment::Shape::Ball ? "ball" : "disc", density)
                                             .c_str(),
                                         [density, shape](benchmark::State& state) { curve(state, density, shape); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(CurveRepetitions)
                ->ReportAggregatesOnly(true);
        }
    }
    // Initialize parses the benchmark flags, such as filters, and it must come before
    // RunSpecifiedBenchmarks.
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const std::string& name) -> std::optional<double> {
        if (name.starts_with(RunPrefix))
            return RunGoalMs;
        if (name.starts_with(SeriePrefix))
            return SerieGoalMs;
        if (name.starts_with(CurvePrefix))
            return CurveGoalMs;
        // A name that matches no prefix is printed for information only and never fails the bench.
        return std::nullopt;
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The status is failure when any median printed by the reporter missed its goal.
    return bench::exitStatus();
}
