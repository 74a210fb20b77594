#!/usr/bin/env bash
# Runs every test of the project: sets up and builds (scripts/setup.sh --no-run), then
# runs ctest under a virtual X display (window tests draw for real; the layer check of the
# toolkit's includes, scripts/layer_check.sh, is one of its tests), then the link-time
# check that no name is defined two ways (scripts/odr_check.sh), the formatting check
# (scripts/format_check.sh), the ThreadSanitizer suites (scripts/tsan.sh), then the fuzz
# targets for a bounded time each (QUILLFEN_FUZZ_SECONDS, default 30; 0 skips them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLFEN_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" --no-run

status=0
xvfb-run -a -s "-screen 0 1920x1200x24" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 || status=$?

"$root/scripts/odr_check.sh" || status=$?
"$root/scripts/format_check.sh" || status=$?

# The connection and frame-loop suites again under ThreadSanitizer (QUILLFEN_TSAN=0 skips them).
if [ "${QUILLFEN_TSAN:-1}" != "0" ]; then
  "$root/scripts/tsan.sh" || status=$?
fi

if [ -x "$root/scripts/fuzz.sh" ] && [ "${QUILLFEN_FUZZ_SECONDS:-30}" != "0" ]; then
  "$root/scripts/fuzz.sh" || status=$?
fi
exit "$status"
