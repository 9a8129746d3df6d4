#!/usr/bin/env bash
# The Debian package as a person meets it: made from build/ (./test.sh built
# it), installed with apt-get, used by an ordinary user of their own (the
# version, their own database, a run of the timer from the command line, the
# folders it keeps), then removed, which must leave the person's data alone.
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
# The user made below reaches their home inside it.
chmod 755 "$work"
user=quorvane-ci-$$
home=$work/home
cleanup() {
  # A program this script started for the user, should one be left.
  for pid in $(pgrep -u "$user" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
  userdel "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

deb=$(./scripts/make-deb.sh "$work")
version=$(dpkg-deb --field "$deb" Version)
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "apt-get install failed"; }
[ "$(command -v quorvane)" = /usr/bin/quorvane ] || fail "quorvane is not /usr/bin/quorvane"
# Each output read whole: grep -q leaving early would break the pipe (pipefail).
grep -qx "Quorvane Time Tracker Pro $version" <<<"$(quorvane --version)" || fail "wrong --version"

useradd --home-dir "$home" --create-home --shell /bin/bash "$user"
as_user() {
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen "$@"
}
as_user mkdir -m 700 "$home/run"
data=$home/.local/share/quorvane
database=$data/database/quorvanedb.fdb
as_user quorvane-newdb "$database"
# The engine's lock folder the program gives this person (quorvane --where).
as_user FIREBIRD_LOCK="$home/run/quorvane-firebird" isql-fb -q -user SYSDBA "$database" <<'SQL'
INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C1}', 'Acme');
INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) VALUES ('{P1}', '{C1}', 'Bridge', 'IN PROGRESS');
INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{CA1}', 'Design', 'Y');
COMMIT;
SQL

# One run of the timer: the start starts the program in the background, the
# stop writes the timesheet and ends it.
as_user quorvane start Bridge --category Design --notes "Piers"
grep -q Bridge <<<"$(as_user quorvane status)" || fail "status does not show the run"
sleep 1
as_user quorvane stop
for _ in $(seq 20); do pgrep -u "$user" -x quorvane >/dev/null || break; sleep 0.5; done
pgrep -u "$user" -x quorvane >/dev/null && fail "the program started for the run did not end"
grep -q '"Piers"' <<<"$(as_user quorvane export timesheets --json)" || fail "no timesheet for the run"

as_user quorvane --where >"$work/where"
grep -q "^Options: *$home/.config/quorvane/quorvane.xml$" "$work/where" || fail "options not in ~/.config"
grep -q "^Database: *$database$" "$work/where" || fail "database not in ~/.local/share"
[ -f "$home/.config/quorvane/quorvane.xml" ] || fail "no options file in ~/.config/quorvane"

DEBIAN_FRONTEND=noninteractive apt-get remove -y quorvane >"$work/remove.log" ||
  { cat "$work/remove.log" >&2; fail "apt-get remove failed"; }
[ ! -e /usr/bin/quorvane ] || fail "/usr/bin/quorvane is still there"
[ -f "$database" ] && [ -f "$home/.config/quorvane/quorvane.xml" ] ||
  fail "removing the package took the person's data"
echo "package check: $(basename "$deb") installed, used and removed; the person's data stayed."
