#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer, or a sibling
# feature folder it may not use, and prints each offending include.
#
# Layers, lowest first; a file may include its own folder and any lower layer.
#   0 platform   stand-ins for the platform: date-time, datasets, seams, bound widgets
#   1 base       options, shared helpers, string table, statement builder
#   2 data       database file and the data module
#   2 invoices   invoices: money, numbers, lines, and their tables
#   3 controls edit lists timer reports   the features
#   4 app        entry and main window
#   5 cli        the command line, the program's entry
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([platform]=0 [base]=1 [data]=2 [invoices]=2 [controls]=3 [edit]=3 [lists]=3 [timer]=3 [reports]=3 [app]=4 [cli]=5)

# Sideways uses between features, each for a reason:
allowed=(
  "invoices data"   # invoices are kept through the data module
  "edit controls"   # dialogs use the rate edit and the labels
  "timer edit"      # the timer page opens the timesheet and category dialogs
  "lists edit"      # list pages open the record dialogs
  "lists reports"   # list pages print through the report engine
  "lists controls"  # search boxes use the labels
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
