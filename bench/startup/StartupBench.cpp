// Start-up time and peak memory of the program against a bare window of the
// same size. Both are probe builds that print the monotonic time of their
// first painted frame and quit; they run alternately, so that a busy moment
// of the machine disturbs both alike, and each round starts with the next
// probe, so that none always comes first after the others.

#include "bench/common/Report.h"
#include "bench/common/Stamp.h"
#include "bench/common/Usage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The program and the bare window run in turn; each round gives one ratio, and the figure is their median.
constexpr int DefaultRuns = 31;
// Runs before the measured ones fill the file cache; their figures are dropped.
constexpr int WarmUpRuns = 2;
// Start-up time and peak memory may exceed the bare window's by this factor.
constexpr double GoalRatio = 1.15;

struct Sample {
    double startupMs;
    double peakMib;
};

// Starts program, reads the time of its first painted frame and waits for its end.
bool sample(const char* program, Sample& result)
{
    std::array<int, 2> output{};
    if (pipe(output.data()) != 0)
        return false;
    const long long started = bench::monotonicNs();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(program, program, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(output[1]);
    FILE* stream = fdopen(output[0], "r");
    long long paintedNs = 0;
    std::array<char, 128> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), stream)) {
        long long stamp = 0;
        if (std::sscanf(line.data(), "first-paint %lld", &stamp) == 1)
            paintedNs = stamp;
    }
    std::fclose(stream);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || paintedNs == 0) {
        std::fprintf(stderr, "bench_startup: %s did not paint a first frame and exit cleanly\n", program);
        return false;
    }
    result.startupMs = static_cast<double>(paintedNs - started) / bench::NsPerMs;
    result.peakMib = bench::peakMib(usage);
    return true;
}

// The figures of one probe over all runs.
struct Figures {
    const char* path;
    std::vector<double> startupMs;
    std::vector<double> peakMib;
};

// Compares the program with the bare window round by round, so that a slow moment weighs on both sides of a ratio.
void printComparison(const char* what, const char* unit, const std::vector<double>& program,
                     const std::vector<double>& bare, const std::vector<double>& button)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < program.size(); ++round)
        ratios.push_back(program[round] / bare[round]);
    const double ratio = bench::median(ratios);
    const bench::Quartiles spread = bench::quartiles(ratios);
    bench::printInfo(bench::format("%s, bare window (median)", what),
                     bench::format("%.1f %s", bench::median(bare), unit));
    bench::printInfo(bench::format("%s, window with one button (median)", what),
                     bench::format("%.1f %s", bench::median(button), unit));
    bench::printInfo(bench::format("%s, program (median)", what),
                     bench::format("%.1f %s", bench::median(program), unit));
    bench::printRow(bench::format("%s, program / bare window (median of %zu rounds)", what, ratios.size()),
                    bench::format("%.3f (quartiles %.3f-%.3f)", ratio, spread.lower, spread.upper),
                    bench::format("<= %.2f", GoalRatio), ratio <= GoalRatio);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM_PROBE BARE_WINDOW_PROBE BUTTON_WINDOW_PROBE [RUNS]\n");
        return EXIT_FAILURE;
    }
    Figures program{argv[1], {}, {}};
    Figures bare{argv[2], {}, {}};
    Figures button{argv[3], {}, {}};
    const int runs = argc == 5 ? std::atoi(argv[4]) : DefaultRuns;

    const std::array<Figures*, 3> probes{&program, &bare, &button};
    for (int run = 0; run < WarmUpRuns + runs; ++run) {
        for (std::size_t turn = 0; turn < probes.size(); ++turn) {
            Figures* probe = probes[(static_cast<std::size_t>(run) + turn) % probes.size()];
            Sample sampled{};
            if (!sample(probe->path, sampled))
                return EXIT_FAILURE;
            if (run < WarmUpRuns)
                continue;
            probe->startupMs.push_back(sampled.startupMs);
            probe->peakMib.push_back(sampled.peakMib);
        }
    }
    printComparison("start-up to first frame", "ms", program.startupMs, bare.startupMs, button.startupMs);
    printComparison("peak memory at first frame", "MiB", program.peakMib, bare.peakMib, button.peakMib);
    return bench::exitStatus();
}
