#!/usr/bin/env bash
# Sets up and runs the whole test suite: installs what it needs, builds with
# warnings as errors, and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./tools/check-layers.sh
./scripts/build.sh -DQUORVANE_WERROR=ON
ctest --test-dir build --output-on-failure -j2
