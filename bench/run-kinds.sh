#!/usr/bin/env bash
# Times krocalc on a long record split in two periods, non-parametric (with
# the 999 significance trials) against parametric, and prints the median wall
# and CPU times and their ratio. With --before REVISION the krocalc of that
# git revision is built in a scratch folder and timed in the same run,
# interleaved with the current one, so the figures stand side by side.
#   bench/run-kinds.sh [--before REVISION] [runs] [usgs-file] [impact-year]
#     runs:        timed runs of each kind and engine (default 9)
#     usgs-file:   a USGS daily-values file (default: the French Broad River at
#                  Asheville, 1896-2000, in tests/data/real)
#     impact-year: first post-impact water year (default 1950)
# The random seed is fixed, so every run of a kind does the same work.
source "$(dirname "$0")/support/preamble.sh"
runs="${1:-9}"
record="${2:-$root/tests/data/real/usgs-olddv-03451500-french-broad-1895-2000.txt}"
impact="${3:-1950}"

cmake --build --preset default --target krocalc >/dev/null
engines=(current)
declare -A program=([current]="$root/build/default/bin/krocalc")
if [ -n "$before" ]; then
  engines+=(before)
  program[before]="$(bench/build-krocalc-at.sh "$before" "$work/before-build")"
fi

scripts/usgs-to-dat "$record" > "$work/input.dat"
read -r first _ < <(head -1 "$work/input.dat")
last=$(head -1 "$work/input.dat" | awk '{ print $NF }')
years=$(head -1 "$work/input.dat" | wc -w)

for kind in nonparametric parametric; do
  flag=F; [ "$kind" = parametric ] && flag=T
  mkdir -p "$work/$kind"
  cp "$work/input.dat" "$work/$kind/"
  sed -e "s/^ParametricAnalysisFlag=.*/ParametricAnalysisFlag=$flag/" \
      -e "s/^ImpactYear=.*/ImpactYear=$impact/" \
      -e "s/^Pre\(Impact\(Begin\|End\)Year\)=.*/Pre\1=0/" \
      -e "s/^Post\(Impact\(Begin\|End\)Year\)=.*/Post\1=0/" \
      -e "s/^ReportTitle=.*/ReportTitle='Benchmark record'\nRandomSeed=4242/" \
      examples/neuse/input.par > "$work/$kind/input.par"
done

# Wall and CPU (user + system) milliseconds of one run of the kind by the engine.
time_run() {
  local folder="$work/$2" timing
  timing=$( { TIMEFORMAT='%R %U %S'; time (cd "$folder" && "${program[$1]}" "$folder/input.par" >/dev/null); } 2>&1 )
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing"
}

declare -A walls cpus
for engine in "${engines[@]}"; do time_run "$engine" nonparametric >/dev/null; done # warm the file cache
for ((i = 0; i < runs; i++)); do
  for engine in "${engines[@]}"; do
    for kind in nonparametric parametric; do
      read -r wall cpu < <(time_run "$engine" "$kind")
      walls[$engine.$kind]+="$wall "
      cpus[$engine.$kind]+="$cpu "
    done
  done
done
m() { printf '%s\n' $1 | median; }

echo "record: $years water years ($first-$last), two periods split at $impact, $runs runs of each kind, medians"
printf '%-8s %-16s %9s %9s   %s\n' engine kind "wall ms" "cpu ms" "all walls"
for engine in "${engines[@]}"; do
  for kind in nonparametric parametric; do
    printf '%-8s %-16s %9s %9s   [%s]\n' "$engine" "$kind" "$(m "${walls[$engine.$kind]}")" \
      "$(m "${cpus[$engine.$kind]}")" "${walls[$engine.$kind]% }"
  done
  awk -v e="$engine" -v a="$(m "${walls[$engine.nonparametric]}")" -v b="$(m "${walls[$engine.parametric]}")" \
    -v c="$(m "${cpus[$engine.nonparametric]}")" -v d="$(m "${cpus[$engine.parametric]}")" \
    'BEGIN { printf "%-8s non-parametric / parametric: wall %.2f, cpu %.2f (target <= 1.30)\n", e, a / b, c / d }'
done
echo "target: non-parametric run of the current engine at most 40 ms"
