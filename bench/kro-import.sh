#!/usr/bin/env bash
# Times `kro import` of a large multi-gauge RDB file (made by
# bench/make-multigauge-rdb.sh) into a fresh working directory, and prints the
# median wall and CPU times and the lines read per second by each. With
# --before PROGRAM an earlier kro is timed in the same run, interleaved.
#   bench/kro-import.sh [--before PROGRAM] [runs, default 5] [megabytes, default 50]
source "$(dirname "$0")/support/preamble.sh"
runs="${1:-5}"
megabytes="${2:-50}"

cmake --build --preset default --target kro >/dev/null
lines=$(bench/make-multigauge-rdb.sh "$work/statewide.txt" "$megabytes")
programs=(current)
declare -A program=([current]="$root/build/default/bin/kro")
if [ -n "$before" ]; then
  programs+=(before)
  program[before]="$(realpath "$before")"
fi

# Wall and CPU (user + system) milliseconds of one import.
time_import() {
  local folder="$work/run" timing
  rm -rf "$folder" && mkdir -p "$folder"
  timing=$( { TIMEFORMAT='%R %U %S'; time "${program[$1]}" import "$work/statewide.txt" --workdir "$folder" >/dev/null 2>&1; } 2>&1 )
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing"
}

declare -A walls cpus
for ((i = 0; i < runs; i++)); do
  for name in "${programs[@]}"; do
    read -r wall cpu < <(time_import "$name")
    walls[$name]+="$wall "
    cpus[$name]+="$cpu "
  done
done

echo "file: $(du -m "$work/statewide.txt" | cut -f1) MB, $lines lines; $runs runs each, medians"
printf '%-8s %9s %9s %16s %16s   %s\n' kro "wall ms" "cpu ms" "lines/s (wall)" "lines/s (cpu)" "all walls"
for name in "${programs[@]}"; do
  wall=$(printf '%s\n' ${walls[$name]} | median)
  cpu=$(printf '%s\n' ${cpus[$name]} | median)
  awk -v n="$name" -v w="$wall" -v c="$cpu" -v l="$lines" -v all="${walls[$name]% }" \
    'BEGIN { printf "%-8s %9d %9d %16.0f %16.0f   [%s]\n", n, w, c, l / (w / 1000), l / (c / 1000), all }'
done
echo "target: at least 5000000 lines/s"
