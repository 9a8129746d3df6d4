#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer, or a sibling
# feature folder it may not use, and prints each offending include.
#
# Layers, lowest first; a file may include its own folder and any lower layer.
#   0 platform   stand-ins for the operating system: clock, files, message boxes, idle time
#   0 charts     charts painted with QPainter; Qt alone, none of our folders (so no database)
#   1 dataset    the in-memory dataset, its change log and its readers
#   2 base       options, shared helpers, string table, statement builder
#   3 data       database file and the data module
#   3 invoices   invoices: money, numbers, lines, and their tables
#   3 import     other trackers' files read into rows
#   4 widgets    data-bound controls, validators, dialog layout helpers
#   5 edit lists timer reports reminders   the features
#   6 app        entry and main window
#   7 cli        the command line, the program's entry
# A folder of src/ missing here fails the check: every folder has its place.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([platform]=0 [charts]=0 [dataset]=1 [base]=2 [data]=3 [invoices]=3 [import]=3 [widgets]=4 [edit]=5 [lists]=5
                 [timer]=5 [reports]=5 [reminders]=5 [app]=6 [cli]=7)

# Sideways uses between layers, each for a reason:
allowed=(
  "invoices data"   # invoices are kept through the data module
  "data import"     # the importer stores the rows the readers make
  "timer edit"      # the timer page opens the timesheet and category dialogs
  "lists edit"      # list pages open the record dialogs
  "lists reports"   # list pages print through the report engine
  "edit reports"    # the custom report dialog prints through the engine
)

is_allowed() {
  local pair
  for pair in "${allowed[@]}"; do
    [ "$pair" = "$1 $2" ] && return 0
  done
  return 1
}

status=0
for dir in src/*/; do
  dir=${dir%/}
  [ -n "${rank[${dir#src/}]:-}" ] && continue
  echo "$dir: a folder without a layer; give it one in tools/check-layers.sh and the README"
  status=1
done

while IFS= read -r file; do
  from=${file#src/}
  from=${from%%/*}
  [ -n "${rank[$from]:-}" ] || continue
  while IFS= read -r hit; do
    line=${hit%%:*}
    to=$(sed -E 's/^[0-9]+:#include "([a-z]+)\/.*/\1/' <<<"$hit")
    [ -n "${rank[$to]:-}" ] || continue
    [ "$to" = "$from" ] && continue
    if [ "${rank[$to]}" -lt "${rank[$from]}" ] || { [ "${rank[$to]}" -eq "${rank[$from]}" ] && is_allowed "$from" "$to"; }; then
      continue
    fi
    echo "$file:$line: $from may not include $to: ${hit#*:}"
    status=1
  done < <(grep -nE '^#include "[a-z]+/' "$file" || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

[ "$status" -eq 0 ] && echo "Layers: every include goes down or sideways where allowed."
exit "$status"
