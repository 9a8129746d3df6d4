#!/usr/bin/env bash
# Builds the benchmark, makes the large program folder once, and loads its
# timesheets list. Usage: bench/run-timesheets-bench.sh [build dir] [data folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
data="${2:-$build/bench-data}"
cmake --build "$build" -j2 --target quorvane-bench-makedb quorvane-bench-timesheets
if [ ! -f "$data/database/quorvanedb.fdb" ]; then
  "$build/bin/quorvane-bench-makedb" "$data"
fi
"$build/bin/quorvane-bench-timesheets" "$data" "${3:-3}"
