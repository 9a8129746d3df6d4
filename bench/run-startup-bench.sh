#!/usr/bin/env bash
# Start-up to a visible main window, the program against a bare Qt window built
# with the same flags, alternated and paired by farm-bench; on an empty database
# and on the large generated one (made once, like the list benchmarks).
# Usage: bench/run-startup-bench.sh [build dir] [large data folder] [runs]
# Needs a display: under Xvfb, DISPLAY=:N.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
large="${2:-$build/bench-data}"
runs="${3:-9}"
cmake --build "$build" -j2 --target quorvane-bench-startup quorvane-bench-makedb quorvane-newdb
if [ ! -f "$large/database/quorvanedb.fdb" ]; then
  "$build/bin/quorvane-bench-makedb" "$large"
fi
empty="$(mktemp -d)"
# A runtime folder of its own: a program running elsewhere is not another instance.
export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$empty" "$XDG_RUNTIME_DIR"' EXIT
"$build/bin/quorvane-newdb" "$empty/database/quorvanedb.fdb" >/dev/null
# No tips and no update check: they are windows of their own before the main one.
cat >"$empty/quorvane.xml" <<'XML'
<data PropFormat="node"><TProgramOptions><DataLocation>database/</DataLocation>
<LoadProjects>ACTIVE</LoadProjects><ShowTips>0</ShowTips><CheckUpdates>0</CheckUpdates>
</TProgramOptions></data>
XML
sed -i -e 's|<ShowTips>1</ShowTips>|<ShowTips>0</ShowTips>|' \
  -e 's|<CheckUpdates>1</CheckUpdates>|<CheckUpdates>0</CheckUpdates>|' "$large/quorvane.xml"
for folder in "$empty" "$large"; do
  cp "$build/bin/quorvane-bench-startup" "$folder/"
done
for folder in "$empty" "$large"; do
  echo "== $( [ "$folder" = "$empty" ] && echo "empty database" || echo "large database ($large)" )"
  farm-bench -n "$runs" --timeout 600 --vs "$folder/quorvane-bench-startup bare" \
    -- "$folder/quorvane-bench-startup" program
done
