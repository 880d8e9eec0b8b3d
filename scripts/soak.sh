#!/usr/bin/env bash
# Monkey and fuzz sessions under the sanitizer build for as long as asked:
#   scripts/soak.sh [MINUTES] [BUILD_DIR]     (default 10 minutes, build-asan)
# Prints a progress line every 30 s and a table at the end; exits 1 if any session failed.
# Failing sessions keep their files under out/soak.
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:-10}"
BUILD="${2:-build-asan}"
JOBS="${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"
exec python3 tests/reliability/chaos.py soak --sim "$BUILD/bin/tombik-sim" --minutes "$MINUTES" \
  --jobs "$JOBS" --keep out/soak
