#!/usr/bin/env bash
# Five people on one database of a Firebird server on this machine, each a
# process of quorvane-bench-office timing runs and editing shared projects and
# timesheets every few seconds, and two more doing the same through the
# program's timer page and timesheet dialog (offscreen); halfway through, the
# server is stopped for a while and started again. At the end the journals are
# held against the database. Needs root (it runs the server as
# scripts/test-server.sh does).
# Usage: bench/run-office-load.sh [build dir] [seconds] [seconds the server is away] [people] [window people]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/firebird-server.sh
build="${1:-build}"
seconds="${2:-600}"
away="${3:-30}"
people=(${4:-ann bob cleo dev eve})
window_people=(${5:-fay gus})
settle=90
cmake --build "$build" -j2 --target quorvane-bench-office quorvane-newdb

export ISC_PASSWORD=$(fb_random_password)
fb_serve "$ISC_PASSWORD"

server_folder=$fb_data_dir/quorvane-bench-office
work=$(mktemp -d)
finish() {
  rm -rf "$server_folder" "$work"
  fb_release
}
trap finish EXIT
rm -rf "$server_folder"
install -d -o firebird -g firebird -m 0770 "$server_folder"
database="localhost:$server_folder/office.fdb"
"$build/bin/quorvane-newdb" "$database" >/dev/null
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
"$build/bin/quorvane-bench-office" seed "$database"

echo "== ${#people[@]} people and ${#window_people[@]} at the windows for $seconds s;" \
  "the server away for $away s from $((seconds / 2)) s"
kinds=()
for name in "${people[@]}"; do kinds+=(person); done
for name in "${window_people[@]}"; do kinds+=(window-person); done
people+=("${window_people[@]}")
pids=()
for i in "${!people[@]}"; do
  # A process that outlives its time by far has hung: timeout ends it (status 124).
  timeout $((seconds + settle + 120)) "$build/bin/quorvane-bench-office" "${kinds[$i]}" \
    "$database" "$work/${people[$i]}" "$seconds" "$settle" "$((i + 1))" &
  pids+=($!)
done
sleep $((seconds / 2))
echo "server stopped at $(date +%T)"
fb_stop
sleep "$away"
fb_start
echo "server started at $(date +%T)"
status=0
for i in "${!pids[@]}"; do
  code=0
  wait "${pids[$i]}" || code=$?
  [ "$code" = 0 ] || { echo "FAULT: ${people[$i]} ended with status $code"; status=1; }
done
folders=()
for name in "${people[@]}"; do folders+=("$work/$name"); done
"$build/bin/quorvane-bench-office" check "$database" "${folders[@]}" || status=1
# The journals stay for a look afterwards.
rm -rf "$build/office-load"
cp -r "$work" "$build/office-load"
exit $status
