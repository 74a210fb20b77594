#!/usr/bin/env bash
# Checks that the toolkit knows no game model: a file under client/src/toolkit/ may include
# the toolkit's own headers and common's lib/ helpers, nothing else of the project (system
# and library headers come in angle brackets). Lists every other include and fails.
# Usage: layer_check.sh [toolkit directory]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/client/src/toolkit}"

found="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" --include='*.hpp' --include='*.cpp' |
  grep -vE '#[[:space:]]*include[[:space:]]*"(toolkit|lib)/' || true)"
if [ -n "$found" ]; then
  echo "The toolkit includes headers above it or of the game model (only toolkit/ and lib/ may be included):"
  echo "$found"
  exit 1
fi
