#!/usr/bin/env bash
# Runs the layer check on a small made-up tree: it passes includes that go down
# or sideways where allowed, and fails on an upward or a forbidden sideways one,
# naming the file, the line and the include.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools" "$tree/src/platform" "$tree/src/base" "$tree/src/timer" "$tree/src/edit"
cp "$here/check-layers.sh" "$tree/tools/"
printf '#include "platform/Clock.h"\n' >"$tree/src/base/Fine.cpp"
printf '#include "edit/TClient.h"\n#include "base/Fine.h"\n' >"$tree/src/timer/Sideways.cpp"
"$tree/tools/check-layers.sh" >/dev/null

printf '#include <QString>\n#include "data/TdmData.h"\n' >"$tree/src/platform/Up.cpp"
printf '#include "timer/Page.h"\n' >"$tree/src/edit/Forbidden.cpp"
if out=$("$tree/tools/check-layers.sh"); then
  echo "the check passed a wrong include" >&2
  exit 1
fi
grep -qx 'src/platform/Up.cpp:2: platform may not include data: #include "data/TdmData.h"' <<<"$out"
grep -qx 'src/edit/Forbidden.cpp:1: edit may not include timer: #include "timer/Page.h"' <<<"$out"
[ "$(wc -l <<<"$out")" -eq 2 ] || { echo "unexpected: $out" >&2; exit 1; }
echo "The layer check catches wrong includes."
