#!/usr/bin/env bash
# Links the client program with link-time optimisation in build-lto/ (QUILLFEN_LTO_BUILD_DIR),
# where the compiler sees every translation unit at once and refuses a name that two of
# them define differently: a type, an inline variable or a function of one name declared
# two ways (-Werror=odr, -Werror=lto-type-mismatch). Such a clash links silently in a normal
# build and one side then reads the other's bytes. Release flags; compile and link jobs
# are capped by scripts/build_jobs.sh. Exits non-zero on a clash.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLFEN_LTO_BUILD_DIR:-$root/build-lto}"
jobs="$("$root/scripts/build_jobs.sh")"
flags="-flto=$jobs -Werror=odr -Werror=lto-type-mismatch"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
echo "odr: linking the client with link-time optimisation ($jobs jobs)"
cmake --build "$build" -j "$jobs" --target quillfen
echo "odr: no name is defined two ways"
