#!/usr/bin/env bash
# Builds the client's tests with clang and ThreadSanitizer in build-tsan/ (jobs from
# scripts/build_jobs.sh) and runs the suites that drive the connection and the frame loop
# together: sending, the connector and its reconnections, dispatch, the match inbox, the
# frame loop against a stalled server, and the connection's end-to-end tests. Any report
# fails the run (halt_on_error); suppressions live in scripts/tsan.supp, each with its
# reason. QUILLFEN_TSAN_BUILD_DIR moves the build; QUILLFEN_TSAN_FILTER replaces the suites.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLFEN_TSAN_BUILD_DIR:-$root/build-tsan}"
filter="${QUILLFEN_TSAN_FILTER:-Send.*:NetworkManager.*:Connector.*:Dispatch.*:MatchInbox*:StalledServerTest.*:ConnectionE2e.*}"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$("$root/scripts/build_jobs.sh")" --target quillfen_client_tests

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp:${TSAN_OPTIONS:-}"
echo "tsan: $filter"
xvfb-run -a -s "-screen 0 1920x1200x24" \
  "$build/tests/client/quillfen_client_tests" --gtest_filter="$filter" --gtest_brief=1
