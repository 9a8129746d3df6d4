#!/usr/bin/env bash
# Runs the tests labelled "server" on a Firebird server on this machine: installs
# Debian's firebird3.0-server when missing, lets it listen on 127.0.0.1 only,
# gives SYSDBA a test password of its own (QUORVANE_TEST_SERVER_PASSWORD, else a
# new random one), starts it, makes a database with the program's new-database
# tool, runs the tests with their databases on the server, and stops the server
# again unless it was running before. Needs root and a built build/. Arguments
# go to ctest (-R tst_listpages: that test only).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/firebird-server.sh

test_folder=$fb_data_dir/quorvane-tests

password=${QUORVANE_TEST_SERVER_PASSWORD:-$(fb_random_password)}
fb_serve "$password"

finish() {
  cmake -S . -B build -DQUORVANE_TEST_SERVER= >/dev/null || true
  rm -rf "$test_folder"
  fb_release
}
trap finish EXIT

install -d -o firebird -g firebird -m 0770 "$test_folder"
ISC_PASSWORD=$password ./build/bin/quorvane-newdb "localhost:$test_folder/newdb.fdb"
# Read whole before it is searched: grep -q leaving early would end isql-fb with
# a broken pipe, and the script with it.
tables=$(echo "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME = 'TIMESHEET';" |
  ISC_PASSWORD=$password isql-fb -q -user SYSDBA "localhost:$test_folder/newdb.fdb")
grep -q 1 <<<"$tables"

cmake -S . -B build -DQUORVANE_TEST_SERVER="localhost:$test_folder/" >/dev/null
QUORVANE_TEST_SERVER_PASSWORD=$password ctest --test-dir build -L server -j2 --output-on-failure "$@"
