#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/<name>_fuzz.cpp) with clang, AddressSanitizer and
# UBSan in build-fuzz/, then runs each for QUILLFEN_FUZZ_SECONDS (default 30; 0 only
# replays the seeds) from a temporary copy of its seeds in fuzz/corpus/<name>/.
# The client_* targets link the client's layers and are built when raylib is installed
# in .deps (scripts/setup.sh). Every run is bounded in memory: a process above
# QUILLFEN_FUZZ_RSS_MB resident, or one allocation above QUILLFEN_FUZZ_MALLOC_MB, fails it.
# Exits non-zero when any target crashes, leaks, grows past those bounds or reports
# undefined behaviour; the failing inputs are kept in build-fuzz/artifacts/<name>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLFEN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${QUILLFEN_FUZZ_SECONDS:-30}"
# The largest single allocation is a frame's buffer or a list at its decode budget; the
# resident bound leaves room for the sanitizers' own memory.
rss_mb="${QUILLFEN_FUZZ_RSS_MB:-1024}"
malloc_mb="${QUILLFEN_FUZZ_MALLOC_MB:-320}"

client=OFF
if [ -d "$root/.deps/prefix/lib/cmake/raylib" ] || [ -d "$root/.deps/prefix/lib64/cmake/raylib" ]; then
  client=ON
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLFEN_FUZZ=ON -DQUILLFEN_CLIENT="$client"
cmake --build "$build" -j "$("$root/scripts/build_jobs.sh")" --target fuzz_targets

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

if [ "$seconds" = "0" ]; then limit=(-runs=0); else limit=(-max_total_time="$seconds"); fi

status=0
for source in "$root"/fuzz/*_fuzz.cpp; do
  target="$(basename "$source" .cpp)"
  name="${target%_fuzz}"
  if [ "$client" = "OFF" ] && [[ "$name" == client_* ]]; then
    echo "fuzz: $target skipped (raylib is not installed in .deps)"
    continue
  fi
  corpus="$work/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  [ -d "$root/fuzz/corpus/$name" ] && cp -R "$root/fuzz/corpus/$name/." "$corpus/"
  log="$work/$name.log"
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/fuzz/$target" "${limit[@]}" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" >"$log" 2>&1; then
    echo "fuzz: $target FAILED" >&2
    status=1
  elif grep -qE "runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer" "$log"; then
    echo "fuzz: $target reported a sanitizer finding" >&2
    status=1
  fi
  if [ "$status" -ne 0 ]; then tail -n 60 "$log" >&2; fi
  grep -E "^stat::number_of_executed_units|^Done" "$log" || true
done
exit "$status"
