#!/usr/bin/env bash
# Start-up over a Firebird server on this machine against the embedded file, on
# the large generated database (100,000 timesheets): to the main window usable
# (data open, the timer page painted with its projects) and on to the Timesheets
# list's first rows, each alternated run by run with the same start on the file;
# isql-fb running the timer page's and the list's statements over the server and
# on the file; a bare Qt window as the yardstick. Medians of wall seconds, and
# the median of the run-by-run ratios. Needs root (it runs the server as
# scripts/test-server.sh does) and a display (under Xvfb, DISPLAY=:N).
# Usage: bench/run-server-startup-bench.sh [build dir] [large data folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/firebird-server.sh
build="${1:-build}"
large="${2:-$build/bench-data}"
runs="${3:-9}"
cmake --build "$build" -j2 --target quorvane-bench-startup quorvane-bench-makedb
if [ ! -f "$large/database/quorvanedb.fdb" ]; then
  "$build/bin/quorvane-bench-makedb" "$large"
fi

export ISC_PASSWORD=$(fb_random_password)
fb_serve "$ISC_PASSWORD"

server_folder=$fb_data_dir/quorvane-bench-startup
work=$(mktemp -d)
finish() {
  rm -rf "$server_folder" "$work"
  fb_release
}
trap finish EXIT
install -d -o firebird -g firebird -m 0770 "$server_folder"
install -o firebird -g firebird -m 0660 "$large/database/quorvanedb.fdb" "$server_folder/large.fdb"
database="localhost:$server_folder/large.fdb"

# Two program folders on the same data, each with the program beside its
# options: the file, and the server. No tips and no update check: they are
# windows of their own before the main one.
for place in file server; do
  mkdir -p "$work/$place/database"
  cp "$build/bin/quorvane-bench-startup" "$work/$place/"
  server=""
  [ "$place" = server ] && server="<DatabaseServer>$database</DatabaseServer><DatabaseUser>SYSDBA</DatabaseUser>"
  cat >"$work/$place/quorvane.xml" <<XML
<data PropFormat="node"><TProgramOptions><DataLocation>database/</DataLocation>
<LoadProjects>ACTIVE</LoadProjects><ShowTips>0</ShowTips><CheckUpdates>0</CheckUpdates>$server
</TProgramOptions></data>
XML
done
cp "$large/database/quorvanedb.fdb" "$work/file/database/"
# A runtime folder of its own: a program running elsewhere is not another instance.
export XDG_RUNTIME_DIR="$work"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  end=$(date +%s%N)
  echo "scale=4; ($end - $start) / 1000000000" | bc
}
# compare NAME "COMMAND A" "COMMAND B": one warm-up each, then A and B in turn.
compare() {
  local a b ra rb ratios=""
  seconds $2 >/dev/null
  seconds $3 >/dev/null
  for _ in $(seq "$runs"); do
    a=$(seconds $2)
    b=$(seconds $3)
    ra+="$a"$'\n'
    rb+="$b"$'\n'
    ratios+="$(echo "scale=3; $a / $b" | bc)"$'\n'
  done
  printf '%-44s %7.3f s against %7.3f s   ratio %5.2f\n' "$1" \
    "$(printf %s "$ra" | median)" "$(printf %s "$rb" | median)" "$(printf %s "$ratios" | median)"
}

isql_script() {
  printf '%s;\n' "$2" >"$work/$1.sql"
  echo "$work/$1.sql"
}
# The timer page's project statement and the list's, as the program sends them.
projects_sql=$(isql_script projects "SELECT * FROM PROJECT INNER JOIN CLIENT ON CL_PK = PR_CL WHERE PR_STATUS LIKE 'IN PROGRESS' ORDER BY PR_NAME ASC")
timesheets_sql=$(isql_script timesheets "SELECT * FROM TIMESHEET INNER JOIN PROJECT ON PR_PK = TS_PR INNER JOIN CLIENT ON CL_PK = TS_CL INNER JOIN CATEGORIES ON CA_PK = TS_CA WHERE (CL_NAME LIKE '%') AND (PR_NAME LIKE '%') ORDER BY TS_STARTDATE, TS_STARTTIME, CL_NAME, PR_NAME ASC")
isql() { echo "isql-fb -q -ch UTF8 -user SYSDBA -i $1 $2"; }

echo "== $runs runs each, $(nproc) processors; A against B"
compare "bare Qt window against itself" "$work/file/quorvane-bench-startup bare" \
  "$work/file/quorvane-bench-startup bare"
compare "usable, file against bare window" "$work/file/quorvane-bench-startup usable" \
  "$work/file/quorvane-bench-startup bare"
compare "usable, server against bare window" "$work/server/quorvane-bench-startup usable" \
  "$work/file/quorvane-bench-startup bare"
compare "usable, server against file" "$work/server/quorvane-bench-startup usable" \
  "$work/file/quorvane-bench-startup usable"
compare "Timesheets list shown, server against file" \
  "$work/server/quorvane-bench-startup timesheets" "$work/file/quorvane-bench-startup timesheets"
compare "isql-fb projects, server against file" "$(isql "$projects_sql" "$database")" \
  "$(isql "$projects_sql" "$work/file/database/quorvanedb.fdb")"
compare "isql-fb timesheets list, server against file" "$(isql "$timesheets_sql" "$database")" \
  "$(isql "$timesheets_sql" "$work/file/database/quorvanedb.fdb")"
echo "== where the time goes (ms from main), one start each"
for place in file server; do
  echo "-- $place"
  "$work/$place/quorvane-bench-startup" timesheets 2>&1 >/dev/null | sed 's/^/   /'
done
