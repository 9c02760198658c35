// Start-up time and peak memory of the program against a bare window of the
// same size. Both are probe builds that print the monotonic time of their
// first painted frame and quit; they run alternately, so that a busy moment
// of the machine disturbs both alike.

#include "Report.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int DefaultRuns = 15;
// Runs before the measured ones fill the file cache; their figures are dropped.
constexpr int WarmUpRuns = 2;
// Start-up time and peak memory may exceed the bare window's by this factor.
constexpr double GoalRatio = 1.15;
constexpr double KibPerMib = 1024;

struct Sample {
    double startupMs;
    double peakMib;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts program, reads the time of its first painted frame and waits for its end.
bool sample(const char* program, Sample& result)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    const long long started = monotonicNs();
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
    char line[128];
    while (std::fgets(line, sizeof line, stream)) {
        long long stamp = 0;
        if (std::sscanf(line, "first-paint %lld", &stamp) == 1)
            paintedNs = stamp;
    }
    std::fclose(stream);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || paintedNs == 0) {
        std::fprintf(stderr, "bench_startup: %s did not paint a first frame and exit cleanly\n", program);
        return false;
    }
    result.startupMs = static_cast<double>(paintedNs - started) / 1e6;
    result.peakMib = static_cast<double>(usage.ru_maxrss) / KibPerMib;
    return true;
}

void printComparison(const char* what, const char* unit, double program, double bare)
{
    const double ratio = program / bare;
    bench::printInfo(bench::format("%s, bare window (median)", what), bench::format("%.1f %s", bare, unit));
    bench::printInfo(bench::format("%s, program (median)", what), bench::format("%.1f %s", program, unit));
    bench::printRow(bench::format("%s, program / bare window", what), bench::format("%.2f", ratio),
                    bench::format("<= %.2f", GoalRatio), ratio <= GoalRatio);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM_PROBE BARE_WINDOW_PROBE [RUNS]\n");
        return EXIT_FAILURE;
    }
    const char* program = argv[1];
    const char* bare = argv[2];
    const int runs = argc == 4 ? std::atoi(argv[3]) : DefaultRuns;

    std::vector<double> programMs, bareMs, programMib, bareMib;
    for (int run = 0; run < WarmUpRuns + runs; ++run) {
        Sample ofProgram{}, ofBare{};
        if (!sample(program, ofProgram) || !sample(bare, ofBare))
            return EXIT_FAILURE;
        if (run < WarmUpRuns)
            continue;
        programMs.push_back(ofProgram.startupMs);
        bareMs.push_back(ofBare.startupMs);
        programMib.push_back(ofProgram.peakMib);
        bareMib.push_back(ofBare.peakMib);
    }
    printComparison("start-up to first frame", "ms", bench::median(programMs), bench::median(bareMs));
    printComparison("peak memory at first frame", "MiB", bench::median(programMib), bench::median(bareMib));
    return EXIT_SUCCESS;
}
