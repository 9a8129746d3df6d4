# Shell functions that run Debian's firebird3.0-server on this machine for the
# server tests and the office benchmark; sourced, never run. Needs root.
#
# The server runs as the user firebird with a lock folder of its own
# (FIREBIRD_LOCK): the embedded engine of the tests and the program, run as
# root, keeps its lock files in /tmp/firebird, which the server could not open.
# Each database is opened by one engine only, so the two never share a lock.

fb_conf=/etc/firebird/3.0/firebird.conf
fb_run_dir=/run/firebird3.0
fb_lock_dir=$fb_run_dir/lock
fb_pid_file=$fb_run_dir/firebird.pid
fb_security_db=/var/lib/firebird/3.0/system/security3.fdb
fb_data_dir=/var/lib/firebird/3.0/data

fb_install() {
  if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends firebird3.0-server >/dev/null
  fi
}

fb_running() { pidof fbguard >/dev/null; }

fb_stop() {
  start-stop-daemon --stop --quiet --oknodo --retry 10 --exec /usr/sbin/fbguard
  start-stop-daemon --stop --quiet --oknodo --retry 15 --exec /usr/sbin/firebird
}

fb_start() {
  install -d -o firebird -g firebird -m 0770 "$fb_run_dir" "$fb_lock_dir"
  FIREBIRD_LOCK=$fb_lock_dir start-stop-daemon --start --quiet --chuid firebird \
    --pidfile "$fb_pid_file" --exec /usr/sbin/fbguard -- -daemon -forever -pidfile "$fb_pid_file"
  for _ in $(seq 50); do
    # bash's own connection: a bare machine may have no ss or netstat.
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && return 0
    sleep 0.2
  done
  echo "The Firebird server did not start." >&2
  return 1
}

# The loopback only: nothing of the server is reachable from elsewhere.
fb_bind_loopback() {
  if grep -q '^ *RemoteBindAddress' "$fb_conf"; then
    sed -i 's/^ *RemoteBindAddress.*/RemoteBindAddress = 127.0.0.1/' "$fb_conf"
  else
    echo 'RemoteBindAddress = 127.0.0.1' >>"$fb_conf"
  fi
}

# Gives SYSDBA the password $1; the server must be stopped. The security
# database is the server's: changed as its user, with its lock folder.
fb_set_password() {
  install -d -o firebird -g firebird -m 0770 "$fb_run_dir" "$fb_lock_dir"
  echo "create or alter user SYSDBA password '$1';" |
    runuser -u firebird -- env FIREBIRD_LOCK=$fb_lock_dir isql-fb -q -user SYSDBA "$fb_security_db"
}

fb_random_password() {
  head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16
}

# Takes the server for a run of tests or benchmarks: installed, on the loopback
# only, SYSDBA's password set to $1, started. fb_release gives it back as it was.
fb_serve() {
  fb_install
  fb_was_running=false
  fb_running && fb_was_running=true
  fb_bind_loopback
  fb_stop
  fb_set_password "$1"
  fb_start
}

fb_release() {
  $fb_was_running || fb_stop
}
