#!/bin/sh
# Instruction counts of physics_overhead's measured loops under callgrind, which repeat exactly
# on a busy machine: one line per case with the engine's count over bare Box2D's.
# Usage: bench/callgrind_overhead.sh [build dir] [awake|settled]
set -eu
build=${1:-build}
only=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" \
  "$build/bin/bench_physics_overhead" 1 $only >/dev/null 2>&1
# Each dump holds one measured loop: its label ("box2d 300 awake") and its instruction total.
for f in "$out"/cg.*; do
  label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  total=$(sed -n 's/^summary: //p' "$f")
  [ -n "$label" ] && echo "$label $total"
done | awk '{ key = $2 " " $3; n[$1 " " key] = $4; keys[key] = 1 }
  END { for (k in keys) printf "%-14s box2d %12.0f  engine %12.0f  ratio %.3f\n", k, n["box2d " k], n["engine " k],
        n["engine " k] / n["box2d " k] }' | sort
