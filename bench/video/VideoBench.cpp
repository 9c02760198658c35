// The video export of the built program at full HD: how much faster than real time the whole run is written, its
// peak memory, and whether that stays the same for a video several times as long.
//   bench_video PROGRAM

#include "bench/common/Report.h"
#include "bench/common/Stamp.h"
#include "bench/common/Usage.h"
#include "hosts/video/Timeline.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Fps = 30;
constexpr const char* Size = "1920x1080";
// Slow motion that makes the first window's video about three times as long, its holds unchanged.
constexpr const char* LongSpeed = "0.25";
constexpr video::Speed LongSpeedFraction{1, 4};
// The export must take at most a third of the video's duration in processor time: then it is faster than real
// time even on one core shared with two other programs as busy, whatever else the machine is doing.
constexpr double RealTimeGoal = 3;
// The whole run's peak resident memory, in MiB.
constexpr double PeakMemoryGoalMib = 150;
// Peak memory of the long video against the short one: equal up to the noise of the allocator.
constexpr double MemoryRatioGoal = 1.05;

struct Export {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMib = 0;
    bool ok = false;
};

// Runs the program to write a video and takes its time and peak resident memory from wait4.
Export run(const char* program, const std::vector<std::string>& options)
{
    std::string folder = "/tmp/kettenreaktion-bench-XXXXXX";
    if (!mkdtemp(folder.data()))
        return {};
    const std::string target = folder + "/bench.mp4";
    std::vector<std::string> arguments{program, "--video", target, "--size", Size, "--fps", std::to_string(Fps)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const long long startNs = bench::monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    Export result;
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        result.wallSeconds = static_cast<double>(bench::monotonicNs() - startNs) / bench::NsPerSecond;
        result.cpuSeconds = bench::cpuSeconds(usage);
        result.peakMib = bench::peakMib(usage);
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    unlink(target.c_str());
    rmdir(folder.c_str());
    return result;
}

double videoSeconds(bool subcritical, bool critical, video::Speed speed)
{
    video::VideoRequest request;
    request.fps = Fps;
    request.speed = speed;
    request.subcritical = subcritical;
    request.critical = critical;
    const video::Pace pace{Fps, speed};
    return static_cast<double>(pace.frameCount(video::Timeline::lengthMs(request))) / Fps;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_video PROGRAM\n");
        return EXIT_FAILURE;
    }
    const char* program = argv[1];
    const Export whole = run(program, {});
    const Export shortRun = run(program, {"--scene", "1"});
    const Export longRun = run(program, {"--scene", "1", "--speed", LongSpeed});
    if (!whole.ok || !shortRun.ok || !longRun.ok) {
        std::fprintf(stderr, "bench_video: the program did not write its video\n");
        return EXIT_FAILURE;
    }
    const double duration = videoSeconds(true, true, {1, 1});
    const double speed = duration / whole.cpuSeconds;
    const bool fastEnough = speed >= RealTimeGoal;
    bench::printRow(
        bench::format("video export, whole run %s at %d fps (%.1f s of video)", Size, Fps, duration),
        bench::format("CPU %.1f s = %.2f x real time (wall %.1f s)", whole.cpuSeconds, speed, whole.wallSeconds),
        bench::format("CPU time <= video's duration / %.0f", RealTimeGoal), fastEnough);
    const double shortSeconds = videoSeconds(true, false, {1, 1});
    const double longSeconds = videoSeconds(true, false, LongSpeedFraction);
    const double ratio = longRun.peakMib / shortRun.peakMib;
    const bool flat = ratio <= MemoryRatioGoal;
    const bool small = whole.peakMib <= PeakMemoryGoalMib;
    bench::printRow("video export, peak memory of the whole run", bench::format("%.1f MiB", whole.peakMib),
                    bench::format("<= %.0f MiB", PeakMemoryGoalMib), small);
    bench::printRow(bench::format("video export, peak memory, Form1 %.1f s / at speed %s %.1f s", shortSeconds,
                                  LongSpeed, longSeconds),
                    bench::format("%.1f / %.1f MiB, ratio %.3f", shortRun.peakMib, longRun.peakMib, ratio),
                    bench::format("ratio <= %.2f", MemoryRatioGoal), flat);
    return fastEnough && small && flat ? EXIT_SUCCESS : EXIT_FAILURE;
}
