#!/usr/bin/env bash
# Makes the Debian package quorvane_<version>_amd64.deb in the current folder
# (or the folder given) from the build in build/ as it is (./scripts/build.sh
# or ./test.sh made it; one out of date is refused, never rebuilt here): the
# program and quorvane-newdb under /usr/bin, the report files and the manual
# under /usr/share/quorvane, the menu entry, icons, man pages, bash completion
# and AppStream metainfo. Its dependencies are those dpkg-shlibdeps finds
# in the binaries, and what the program loads at run time: Qt's Firebird
# driver, the embedded Firebird engine, and gbak.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-.}" && pwd)
build=$root/build
[ -f "$build/CMakeCache.txt" ] || { echo "No build in $build: run ./scripts/build.sh first." >&2; exit 1; }
cmake --build "$build" --target quorvane quorvane-newdb -- -n | grep -q "no work to do" ||
  { echo "The build in $build is out of date: run ./scripts/build.sh first." >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/quorvane
DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >/dev/null

# Debian's places: compressed man page, the copyright and changelog.
gzip -9n "$stage"/usr/share/man/man1/*.1
doc=$stage/usr/share/doc/quorvane
install -d "$doc"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: quorvane"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$root/LICENSE" | head -1)"
  echo "License: MIT"
  sed -e '1,/^$/d' -e 's/^$/./' -e 's/^/ /' "$root/LICENSE"
  echo
  echo "Comment: The libraries the program links, with their licences:"
  sed -e 's/^$/./' -e 's/^/ /' "$root/THIRD-PARTY.md"
} >"$doc/copyright"
{
  echo "quorvane ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- Quorvane <support@quorvane.com>  $(date -R -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)")"
} | gzip -9n >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage/usr/share" -type f -exec chmod 644 {} +

# Libraries the binaries link, as Debian names their packages.
install -d "$work/debian"
printf 'Source: quorvane\n\nPackage: quorvane\nArchitecture: any\n' >"$work/debian/control"
linked=$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/quorvane" -e"$stage/usr/bin/quorvane-newdb" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
# Loaded at run time, so no linker sees them.
loaded="libqt6sql6-ibase, firebird3.0-server-core, firebird3.0-utils"

install -d "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: quorvane
Version: $version
Architecture: $arch
Maintainer: Quorvane <support@quorvane.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $linked, $loaded
Section: misc
Priority: optional
Homepage: https://www.quorvane.com/
Description: time tracker for people who bill their time by the hour
 Quorvane Time Tracker Pro times work for clients and projects: pick a
 project and a task category, press Start, and on Stop the run becomes a
 timesheet row with its duration and amount. It keeps clients, projects,
 timesheets, expenses and to-do items in an embedded Firebird database (or
 on a Firebird server for an office), prints reports and invoices, exports
 lists, and has a command line for the timer, reports and exports.
CONTROL

deb=$out/quorvane_${version}_${arch}.deb
dpkg-deb --root-owner-group --build "$stage" "$deb" >/dev/null
echo "$deb"
