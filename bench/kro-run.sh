#!/usr/bin/env bash
# Times "kro run --force" of one analysis, the engine and the result book
# included: the French Broad River at Asheville, 1896-2000, split at 1950,
# two periods, non-parametric, full book. Prints the median wall and CPU
# milliseconds (the engine's included). With --before REVISION the kro of that
# git revision is built in a scratch folder and timed in the same run, the
# programs taking turns: a machine's speed can drift by a quarter within minutes.
#   bench/kro-run.sh [--before REVISION] [runs (default 21)]
source "$(dirname "$0")/support/preamble.sh"
runs="${1:-21}"
record="$root/tests/data/real/usgs-olddv-03451500-french-broad-1895-2000.txt"

cmake --build --preset default --target kro krocalc >/dev/null
programs=(current)
declare -A program=([current]="$root/build/default/bin/kro")
if [ -n "$before" ]; then
  programs+=(before)
  program[before]="$(bench/build-krocalc-at.sh "$before" "$work/before-build" kro)"
fi

k() { "${program[current]}" --workdir "$work/data" "$@" >/dev/null; }
k import --name FrenchBroad "$record"
k project new --data FrenchBroad FrenchBroad
k analysis new --impact-year 1950 FrenchBroad Split
k run FrenchBroad Split # a first run, so that every timed one replaces the same files

declare -A walls cpus
for ((i = 0; i < runs; i++)); do
  for name in "${programs[@]}"; do
    TIMEFORMAT='%R %U %S'
    timing=$( { time "${program[$name]}" --workdir "$work/data" run --force FrenchBroad Split >/dev/null 2>&1; } 2>&1 )
    read -r wall cpu < <(awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing")
    walls[$name]+="$wall "
    cpus[$name]+="$cpu "
  done
done

echo "kro run --force, French Broad 1896-2000 split at 1950, full book; $runs runs each, medians"
printf '%-8s %9s %9s\n' kro "wall ms" "cpu ms"
for name in "${programs[@]}"; do
  printf '%-8s %9s %9s\n' "$name" "$(printf '%s\n' ${walls[$name]} | median)" "$(printf '%s\n' ${cpus[$name]} | median)"
done
echo "target: at most 120 ms"
