#!/usr/bin/env bash
# Writes a large multi-gauge RDB file for import benchmarks: the gauge blocks
# of the real two-site Colorado River record (tests/data/real) that hold daily
# discharge, repeated under new gauge numbers until the file reaches the size,
# with a header that lists every site as a statewide download does. Prints the
# number of lines.
#   bench/make-multigauge-rdb.sh OUTPUT [megabytes, default 50]
set -euo pipefail
cd "$(dirname "$0")/.."
output="$1"
megabytes="${2:-50}"
source=tests/data/real/usgs-rdb-multisite-09070500-09071750-colorado.txt
awk -v limit=$((megabytes * 1024 * 1024)) '
  # Each block: its "# Data provided for site" comment lines, the column-name and
  # format lines, then the data rows; the gauge number is the second field.
  /^# Data provided for site/ { blocks++; inBlock = 1 }
  !inBlock { next }
  /^#/ { comment[blocks] = comment[blocks] $0 "\n"; next }
  /^USGS\t/ { sub(/^USGS\t[^\t]*/, ""); rows[blocks] = rows[blocks] $0 "\n"; rowCount[blocks]++; next }
  { columns[blocks] = columns[blocks] $0 "\n" }
  END {
    kept = 0
    for (b = 1; b <= blocks; b++)
      if (columns[b] ~ /_00060_00003/) {
        kept++
        comment[kept] = comment[b]; columns[kept] = columns[b]; rows[kept] = rows[b]; rowCount[kept] = rowCount[b]
      }
    blocks = kept
    size = 0
    for (b = 1; b <= blocks; b++) size += length(comment[b]) + length(columns[b]) + length(rows[b]) + rowCount[b] * 14
    gauges = int(limit / size + 1) * blocks
    printf "# Data for the following %d site(s) are contained in this file\n", gauges
    for (g = 0; g < gauges; g++) printf "#    USGS %d RIVER\n", 10000000 + g
    printf "# ----\n"
    lines = gauges + 2
    for (g = 0; g < gauges; g++) {
      b = g % blocks + 1
      gauge = 10000000 + g
      text = comment[b] columns[b]
      sub(/site [0-9]+/, "site " gauge, text)
      printf "%s", text
      n = split(rows[b], row, "\n")
      for (r = 1; r < n; r++) printf "USGS\t%d%s\n", gauge, row[r]
      lines += split(text, unused, "\n") - 1 + rowCount[b]
    }
    print lines > "/dev/stderr"
  }' "$source" 2>"$output.lines" >"$output"
cat "$output.lines"
rm -f "$output.lines"
