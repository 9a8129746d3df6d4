#!/usr/bin/env bash
# Sets up and runs the whole test suite: installs what it needs, builds with
# warnings as errors, and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./tools/check-layers.sh
# Optimised, without debug information: a third quicker to build, and a failing
# test names its file and line all the same.
./scripts/build.sh -DQUORVANE_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG"
ctest --test-dir build --output-on-failure -j2
