#!/usr/bin/env bash
# Runs the tests labelled "server" on a Firebird server on this machine: installs
# Debian's firebird3.0-server when missing, lets it listen on 127.0.0.1 only,
# gives SYSDBA a test password of its own (QUORVANE_TEST_SERVER_PASSWORD, else a
# new random one), starts it, makes a database with the program's new-database
# tool, runs the tests with their databases on the server, and stops the server
# again unless it was running before. Needs root and a built build/.
#
# The server runs as the user firebird with a lock folder of its own
# (FIREBIRD_LOCK): the embedded engine of the tests and the program, run as
# root, keeps its lock files in /tmp/firebird, which the server could not open.
# Each database is opened by one engine only, so the two never share a lock.
set -euo pipefail
cd "$(dirname "$0")/.."

conf=/etc/firebird/3.0/firebird.conf
run_dir=/run/firebird3.0
lock_dir=$run_dir/lock
pid_file=$run_dir/firebird.pid
security_db=/var/lib/firebird/3.0/system/security3.fdb
test_folder=/var/lib/firebird/3.0/data/quorvane-tests

if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends firebird3.0-server >/dev/null
fi

server_running() { pidof fbguard >/dev/null; }

stop_server() {
  start-stop-daemon --stop --quiet --oknodo --retry 10 --exec /usr/sbin/fbguard
  start-stop-daemon --stop --quiet --oknodo --retry 15 --exec /usr/sbin/firebird
}

start_server() {
  install -d -o firebird -g firebird -m 0770 "$run_dir" "$lock_dir"
  FIREBIRD_LOCK=$lock_dir start-stop-daemon --start --quiet --chuid firebird \
    --pidfile "$pid_file" --exec /usr/sbin/fbguard -- -daemon -forever -pidfile "$pid_file"
  for _ in $(seq 50); do
    # bash's own connection: a bare machine may have no ss or netstat.
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && return 0
    sleep 0.2
  done
  echo "The Firebird server did not start." >&2
  return 1
}

was_running=false
server_running && was_running=true

# The loopback only: nothing of the test server is reachable from elsewhere.
if grep -q '^ *RemoteBindAddress' "$conf"; then
  sed -i 's/^ *RemoteBindAddress.*/RemoteBindAddress = 127.0.0.1/' "$conf"
else
  echo 'RemoteBindAddress = 127.0.0.1' >>"$conf"
fi

password=${QUORVANE_TEST_SERVER_PASSWORD:-$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)}
stop_server
# The security database is the server's: changed as its user, with its lock folder.
install -d -o firebird -g firebird -m 0770 "$run_dir" "$lock_dir"
echo "create or alter user SYSDBA password '$password';" |
  runuser -u firebird -- env FIREBIRD_LOCK=$lock_dir isql-fb -q -user SYSDBA "$security_db"
start_server

finish() {
  cmake -S . -B build -DQUORVANE_TEST_SERVER= >/dev/null || true
  rm -rf "$test_folder"
  $was_running || stop_server
}
trap finish EXIT

install -d -o firebird -g firebird -m 0770 "$test_folder"
ISC_PASSWORD=$password ./build/bin/quorvane-newdb "localhost:$test_folder/newdb.fdb"
echo "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME = 'TIMESHEET';" |
  ISC_PASSWORD=$password isql-fb -q -user SYSDBA "localhost:$test_folder/newdb.fdb" | grep -q 1

cmake -S . -B build -DQUORVANE_TEST_SERVER="localhost:$test_folder/" >/dev/null
QUORVANE_TEST_SERVER_PASSWORD=$password ctest --test-dir build -L server -j2 --output-on-failure
