#!/usr/bin/env bash
# Puts the program in the desktop's menu for the current user: the menu entry
# under ~/.local/share/applications and the icon in the hicolor theme there,
# pointing at the executable of a program folder (build/bin when none is
# given). For the terminal it links ~/.local/bin/quorvane to that executable
# and installs the bash completion of its commands. The program folder stays
# portable: run this again after moving it.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(cd "${1:-build/bin}" && pwd)
[ -x "$folder/quorvane" ] || { echo "No program in $folder" >&2; exit 1; }
data=${XDG_DATA_HOME:-$HOME/.local/share}

for png in share/icons/hicolor/*/apps/quorvane.png; do
  size=${png#share/icons/hicolor/}
  install -D -m 644 "$png" "$data/icons/hicolor/${size%%/*}/apps/quorvane.png"
done

# Exec takes the path quoted: \ " ` $ escaped inside the quotes, then every \
# doubled as in any text of the entry, and % written %%.
program=$(sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g' <<<"$folder/quorvane")
mkdir -p "$data/applications"
entry="$data/applications/quorvane.desktop"
EXEC_LINE="Exec=\"$program\"" awk '/^Exec=/ { print ENVIRON["EXEC_LINE"]; next } { print }' \
  share/quorvane.desktop >"$entry.part"
mv "$entry.part" "$entry"

# The command line: "quorvane" on the path (Debian's login adds ~/.local/bin
# once it exists), and its completion where bash-completion looks for it.
mkdir -p "$HOME/.local/bin"
ln -sfn "$folder/quorvane" "$HOME/.local/bin/quorvane"
completions=${BASH_COMPLETION_USER_DIR:-$data/bash-completion}/completions
mkdir -p "$completions"
{
  cat share/quorvane-completion.bash
  printf 'complete -o default -F _quorvane %q\n' "$folder/quorvane"
} >"$completions/quorvane.part"
mv "$completions/quorvane.part" "$completions/quorvane"

if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$data/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
fi
echo "Registered $folder/quorvane in the menu ($entry), as ~/.local/bin/quorvane and in the bash completion."
