#!/usr/bin/env bash
# Builds the benchmark, makes the large program folder once, and shows its last
# whole week in the week page. Usage: bench/run-week-bench.sh [build dir] [data folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
data="${2:-$build/bench-data}"
cmake --build "$build" -j2 --target quorvane-bench-makedb quorvane-bench-week
if [ ! -f "$data/database/quorvanedb.fdb" ]; then
  "$build/bin/quorvane-bench-makedb" "$data"
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/quorvane-bench-week" "$data" "${3:-5}"
