#!/usr/bin/env bash
# Runs the benchmarks of a Release build and prints one table of figures and goals.
#   bench/run.sh BUILD_DIR [STARTUP_RUNS]
# Drawing is measured on Qt's offscreen platform; start-up, timers and CPU
# with real windows on a private virtual X server.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR [STARTUP_RUNS]}
runs=${2:-}
bin=$build/bench
for tool in bench_paint bench_startup bench_realtime probe_program probe_bare probe_button; do
    [[ -x $bin/$tool ]] || { echo "bench: $bin/$tool is missing; build the release preset first" >&2; exit 1; }
done

# A virtual X server of our own, so that the windows really map and paint.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_file"' EXIT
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
    QT_QPA_PLATFORM=offscreen "$bin/bench_paint"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/bench_startup" "$bin/probe_program" "$bin/probe_bare" "$bin/probe_button" ${runs:+"$runs"}
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/bench_realtime"
    # The browser edition, when tests/web/prepare.sh has built it and installed the driver.
    root=$(dirname "$0")/..
    if [[ -f $root/build/web/index.html && -d $root/build/node/node_modules ]]; then
        NODE_PATH=$root/build/node/node_modules node "$root/bench/web/bench.cjs" ${runs:+"$runs"}
    fi
} 2> >(grep -v '^QStandardPaths: ' >&2) | column -t -s $'\t'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
