#!/usr/bin/env bash
# Sets up and starts Quorvane Time Tracker Pro: installs what it needs, builds,
# makes the database file when it is missing, puts the program in the desktop's
# menu for the current user, then starts build/bin/quorvane.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
./build/bin/quorvane-newdb build/bin/database/quorvanedb.fdb
./scripts/register-desktop.sh build/bin ||
  echo "The program could not be put in the desktop's menu; it runs all the same." >&2
cd build/bin
exec ./quorvane "$@"
