#!/usr/bin/env bash
# Regenerates docs/levels.md and docs/levels.png: every level with its group, gadgets, balls, the
# throws of its recorded win and its difficulty along that win, measured by the solver's grid.
# Usage: scripts/levels-table.sh [BUILD_DIR] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${2:-$(nproc)}"
cmake --build "$build" --target tombik-levels-table -j "$jobs"
"$build/bin/tombik-levels-table" --content content --out docs --jobs "$jobs"
