#!/usr/bin/env bash
# Builds the platform, dataset, widgets, data, import, timer and reminder tests, the window tests among them, with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them;
# any report of either fails the run. -O1 with line tables only keeps this
# build quick while the reports still name file and line.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/compiler-cache.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DQUORVANE_SANITIZE=ON \
  -DQUORVANE_WERROR=ON "${launcher[@]}" >/dev/null

# Every test of these folders (the window tests, invoices and import among them).
mapfile -t tests < <(sed -nE 's/^quorvane_test\((tst_[a-z0-9_]+) .*/\1/p' \
  tests/{platform,dataset,widgets,data,invoices,import,timer,reminders}/CMakeLists.txt)
cmake --build build-asan -j2 --target "${tests[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pattern=$(IFS='|'; echo "${tests[*]}")
ctest --test-dir build-asan -j2 --output-on-failure -R "^($pattern)\$"
