#!/usr/bin/env bash
# Sets up and starts Quorvane Time Tracker Pro: installs what it needs, builds,
# makes the database file when it is missing, then starts build/bin/quorvane.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
./build/bin/quorvane-newdb build/bin/database/quorvanedb.fdb
cd build/bin
exec ./quorvane "$@"
