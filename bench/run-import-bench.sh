#!/usr/bin/env bash
# A year of Toggl Track's detailed CSV (100,000 rows by default) previewed
# (import --dry-run) and imported into a fresh database, against isql-fb
# inserting the same rows: processor time, wall time and peak memory of each.
# Usage: bench/run-import-bench.sh [build dir] [rows]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
rows="${2:-100000}"
cmake --build "$build" -j2 --target quorvane quorvane-newdb quorvane-bench-togglcsv
work="$(mktemp -d)"
# A runtime folder of its own: a program running elsewhere is not another instance.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$work"' EXIT
"$build/bin/quorvane-bench-togglcsv" "$rows" "$work/toggl.csv" "$work/toggl.sql"

# A portable program folder on a database brought up to date once, copied fresh for each run.
program="$work/program"
mkdir -p "$program/database"
cp "$build/bin/quorvane" "$program/"
"$build/bin/quorvane-newdb" "$program/database/quorvanedb.fdb" >/dev/null
cat >"$program/quorvane.xml" <<'XML'
<data PropFormat="node"><TProgramOptions><DataLocation>database/</DataLocation>
<ShowTips>0</ShowTips><CheckUpdates>0</CheckUpdates></TProgramOptions></data>
XML
"$program/quorvane" categories >/dev/null
cp "$program/database/quorvanedb.fdb" "$work/fresh.fdb"

# "label: processor s, wall s, peak MiB" from /usr/bin/time -v's report.
measure() {
  local label="$1"
  shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || {
    cat "$work/err.txt" >&2
    return 1
  }
  awk -v label="$label" -F': ' '
    /User time/ { user = $2 } /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { n = split($2, p, ":"); wall = 0; for (i = 1; i <= n; i++) wall = wall * 60 + p[i] }
    /Maximum resident/ { rss = $2 }
    END { printf "%-28s processor %6.2f s  wall %6.2f s  peak %6.1f MiB\n", label, user + sys, wall, rss / 1024 }' \
    "$work/time.txt"
}

echo "== $rows rows, $(du -h "$work/toggl.csv" | cut -f1) of CSV"
measure "preview (import --dry-run)" "$program/quorvane" import "$work/toggl.csv" --dry-run
measure "import" "$program/quorvane" import "$work/toggl.csv"
tail -n 1 "$work/out.txt"
measure "import again (adds nothing)" "$program/quorvane" import "$work/toggl.csv"
tail -n 1 "$work/out.txt"
cp "$work/fresh.fdb" "$work/isql.fdb"
measure "isql-fb, the same rows" isql-fb -q -user SYSDBA -i "$work/toggl.sql" "$work/isql.fdb"
echo "timesheets: import $(echo 'SELECT COUNT(*) FROM TIMESHEET;' |
  isql-fb -q -user SYSDBA "$program/database/quorvanedb.fdb" | awk 'NF==1 && $1+0==$1 {print $1}'), isql-fb $(echo 'SELECT COUNT(*) FROM TIMESHEET;' |
  isql-fb -q -user SYSDBA "$work/isql.fdb" | awk 'NF==1 && $1+0==$1 {print $1}')"
