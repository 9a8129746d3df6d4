#!/usr/bin/env bash
# Runs the layer check on a small made-up tree: it passes includes that go down
# or sideways where allowed, and fails on an upward or a forbidden sideways one,
# naming the file, the line and the include, and on a folder without a layer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools" "$tree/src/"{platform,charts,dataset,base,data,widgets,timer,edit}
cp "$here/check-layers.sh" "$tree/tools/"
printf '#include "platform/Clock.h"\n' >"$tree/src/base/Fine.cpp"
printf '#include "platform/Clock.h"\n' >"$tree/src/dataset/Fine.cpp"
printf '#include "dataset/TClientDataset.h"\n' >"$tree/src/widgets/Fine.cpp"
printf '#include "edit/TClient.h"\n#include "base/Fine.h"\n#include "widgets/TDBEdit.h"\n' \
  >"$tree/src/timer/Sideways.cpp"
printf '#include "charts/Chart.h"\n' >"$tree/src/timer/Chart.cpp"
"$tree/tools/check-layers.sh" >/dev/null

printf '#include <QString>\n#include "data/TdmData.h"\n' >"$tree/src/platform/Up.cpp"
printf '#include "base/SharedHelpers.h"\n' >"$tree/src/dataset/Up.cpp"
printf '#include "widgets/TDBEdit.h"\n' >"$tree/src/data/Up.cpp"
printf '#include "timer/Page.h"\n' >"$tree/src/edit/Forbidden.cpp"
printf '#include "platform/Clock.h"\n' >"$tree/src/charts/Sideways.cpp"
mkdir "$tree/src/stray"
if out=$("$tree/tools/check-layers.sh"); then
  echo "the check passed a wrong include" >&2
  exit 1
fi
expected=(
  'src/stray: a folder without a layer; give it one in tools/check-layers.sh and the README'
  'src/charts/Sideways.cpp:1: charts may not include platform: #include "platform/Clock.h"'
  'src/data/Up.cpp:1: data may not include widgets: #include "widgets/TDBEdit.h"'
  'src/dataset/Up.cpp:1: dataset may not include base: #include "base/SharedHelpers.h"'
  'src/edit/Forbidden.cpp:1: edit may not include timer: #include "timer/Page.h"'
  'src/platform/Up.cpp:2: platform may not include data: #include "data/TdmData.h"'
)
[ "$out" = "$(printf '%s\n' "${expected[@]}")" ] || { echo "unexpected: $out" >&2; exit 1; }
echo "The layer check catches wrong includes."
