#!/usr/bin/env bash
# Runs the window and end-to-end tests N times in a row (default 20) while a parallel
# build of the whole project loads the machine, and stops at the first failure:
#
#   scripts/steadiness.sh [N]
#
# Builds first (scripts/setup.sh --no-run). The load is a clean build in build-load/,
# started over each time it ends, with as many jobs as scripts/build_jobs.sh allows.
# Exits with ctest's status.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLFEN_BUILD_DIR:-$root/build}"
load_build="$root/build-load"
repeats="${1:-20}"

"$root/scripts/setup.sh" --no-run

cmake -S "$root" -B "$load_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs="$("$root/scripts/build_jobs.sh")"
# In a session of its own, so that the whole build (ninja and its compilers) stops with it.
setsid bash -c 'while true; do cmake --build "$0" --clean-first -j "$1" >/dev/null 2>&1 || true; done' \
  "$load_build" "$jobs" &
load_pid=$!
trap 'kill -- -"$load_pid" 2>/dev/null || true' EXIT
echo "steadiness: loading the machine with a $jobs-job build (pid $load_pid); $repeats runs in a row"

start="$(date +%s)"
status=0
xvfb-run -a -s "-screen 0 1920x1200x24" \
  ctest --test-dir "$build" -R 'E2e|ClientRun|Window' -j "$(nproc)" --timeout 300 \
  --repeat "until-fail:$repeats" --output-on-failure || status=$?
echo "steadiness: $repeats runs, status $status, $(( $(date +%s) - start )) s, load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
