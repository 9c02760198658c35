#!/usr/bin/env bash
# Runs the benchmarks of a Release build and prints one table of figures and goals.
#   bench/run.sh BUILD_DIR [STARTUP_RUNS]
# Drawing is measured on Qt's offscreen platform, the experiment's and the reactor's models on their own; start-up,
# timers and CPU with real windows on a private virtual X server.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR [STARTUP_RUNS]}
runs=${2:-}
bin=$build/bench
for tool in bench_paint bench_experiment bench_reactor bench_experiment_window bench_reactor_window bench_startup bench_realtime bench_classroom bench_video probe_program probe_bare probe_button; do
    [[ -x $bin/$tool ]] || { echo "bench: $bin/$tool is missing; build the release preset first" >&2; exit 1; }
done

# A virtual X server of our own, so that the windows really map and paint.
display_file=$(mktemp)
failures=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_file" "$failures"' EXIT
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.05
done
[[ -s $display_file ]] || { echo "bench: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$display_file")

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
     "$(free -m | awk '/^Mem:/ {print $2}') MiB; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
{
    printf 'measure\tfigure\tgoal\tverdict\n'
    # A bench fails when a figure misses its goal or it cannot measure; the table is printed whole all the same.
    QT_QPA_PLATFORM=offscreen "$bin/bench_paint" || echo bench_paint >>"$failures"
    "$bin/bench_experiment" || echo bench_experiment >>"$failures"
    "$bin/bench_reactor" || echo bench_reactor >>"$failures"
    QT_QPA_PLATFORM=offscreen "$bin/bench_experiment_window" || echo bench_experiment_window >>"$failures"
    QT_QPA_PLATFORM=offscreen "$bin/bench_reactor_window" || echo bench_reactor_window >>"$failures"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/bench_startup" "$bin/probe_program" "$bin/probe_bare" "$bin/probe_button" ${runs:+"$runs"} ||
        echo bench_startup >>"$failures"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/bench_realtime" || echo bench_realtime >>"$failures"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/bench_classroom" || echo bench_classroom >>"$failures"
    "$bin/bench_video" "$build/hosts/desktop/kettenreaktion" || echo bench_video >>"$failures"
    # The browser edition, when tests/web/prepare.sh has built it and installed the driver.
    root=$(dirname "$0")/..
    if [[ -f $root/build/web/index.html && -d $root/build/node/node_modules ]]; then
        NODE_PATH=$root/build/node/node_modules node "$root/bench/web/bench.cjs" ${runs:+"$runs"} || echo bench_web >>"$failures"
        NODE_PATH=$root/build/node/node_modules node "$root/bench/web/experiment.cjs" || echo bench_web_experiment >>"$failures"
        NODE_PATH=$root/build/node/node_modules node "$root/bench/web/reactor.cjs" || echo bench_web_reactor >>"$failures"
    else
        echo "bench: the browser edition is not built; ./dev bench builds it" >&2
    fi
} 2> >(grep -v '^QStandardPaths: ' >&2) | column -t -s $'\t'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -s $failures ]]; then
    echo "bench: FAILED: $(paste -sd' ' "$failures") missed a goal (rows marked MISSED) or could not measure" >&2
    exit 1
fi
echo "bench: every goal met"
