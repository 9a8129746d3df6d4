#!/usr/bin/env bash
# Builds the list page benchmark, makes the large program folder once, and
# loads its timesheets statement into a list page (offscreen unless a display
# is given). Usage: bench/run-listpage-bench.sh [build dir] [data folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
data="${2:-$build/bench-data}"
cmake --build "$build" -j2 --target quorvane-bench-makedb quorvane-bench-listpage
if [ ! -f "$data/database/quorvanedb.fdb" ]; then
  "$build/bin/quorvane-bench-makedb" "$data"
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/quorvane-bench-listpage" "$data" "${3:-3}"
