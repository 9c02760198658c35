// The reactor's model without drawing: Start with its warm-up, its busiest step, just before the protection trips
// with the rods out, and one minute of model time under the automatic control.

#include "bench/common/MedianReporter.h"
#include "bench/common/Report.h"

#include "reactor/model/Core.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The model's share of a frame: the busiest frame may take 4 ms in all, drawing included.
constexpr double BusiestStepGoalMs = 2;
constexpr double MinuteGoalMs = 1000;
// Start is a single pause when the button is pressed.
constexpr double StartGoalMs = 250;
constexpr int Repetitions = 5;
// How close to the protection's limit the busiest step is taken.
constexpr double BusiestShareOfTrip = 0.97;

const std::string StartPrefix = "reactor: Start";
const std::string BusiestPrefix = "reactor: busiest step";
const std::string MinutePrefix = "reactor: one minute of model time";

// A core with the rods out, its power just below the protection's limit.
reactor::Core busiest()
{
    reactor::Core core({reactor::RodsPercent.min, false, reactor::Moderator::Water, 1});
    while (core.relativePower() < BusiestShareOfTrip * reactor::Core::TripMultiple)
        core.step();
    return core;
}

void start(benchmark::State& state)
{
    std::uint32_t seed = 0;
    for (auto _ : state) {
        const reactor::Core core({reactor::RodsPercent.fallback, false, reactor::Moderator::Water, seed++});
        benchmark::DoNotOptimize(core.inFlight());
    }
}

void busiestStep(benchmark::State& state, const reactor::Core& snapshot)
{
    for (auto _ : state) {
        state.PauseTiming();
        reactor::Core core = snapshot;
        state.ResumeTiming();
        core.step();
        benchmark::DoNotOptimize(core.fissions());
    }
}

void minute(benchmark::State& state)
{
    std::uint32_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reactor::Core core({reactor::RodsPercent.fallback, true, reactor::Moderator::Water, seed++});
        state.ResumeTiming();
        core.run(60);
        benchmark::DoNotOptimize(core.fissions());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const reactor::Core snapshot = busiest();
    benchmark::RegisterBenchmark(StartPrefix.c_str(), start)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        bench::format("%s, %d neutrons in flight", BusiestPrefix.c_str(), snapshot.inFlight()).c_str(),
        [&snapshot](benchmark::State& state) { busiestStep(state, snapshot); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(bench::format("%s, automatic control", MinutePrefix.c_str()).c_str(), minute)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const std::string& name) -> std::optional<double> {
        if (name.starts_with(StartPrefix))
            return StartGoalMs;
        if (name.starts_with(BusiestPrefix))
            return BusiestStepGoalMs;
        if (name.starts_with(MinutePrefix))
            return MinuteGoalMs;
        return std::nullopt;
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return bench::exitStatus();
}
