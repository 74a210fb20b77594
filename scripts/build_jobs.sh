#!/usr/bin/env bash
# Prints how many compile jobs this machine can run side by side: one per core, and one per
# 2 GiB of available memory (a compile of one test file takes up to 1.7 GB), at least one.
# Sourced or run: `jobs="$(scripts/build_jobs.sh)"`. QUILLFEN_JOBS overrides it.
set -euo pipefail
if [ -n "${QUILLFEN_JOBS:-}" ]; then
  echo "$QUILLFEN_JOBS"
  exit 0
fi
cores="$(nproc)"
available_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"
if [ -z "$available_kib" ]; then
  echo "$cores"
  exit 0
fi
by_memory=$(( available_kib / (2 * 1024 * 1024) ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs < 1 ? 1 : jobs ))
