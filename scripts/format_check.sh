#!/usr/bin/env bash
# Fails when a tracked C++ source is not as clang-format (.clang-format) would write it.
# `clang-format -i FILE` rewrites one in place.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
