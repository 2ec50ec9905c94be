#!/usr/bin/env bash
# Times krocalc on a 100-year record split in two periods at its middle year,
# non-parametric (with the 999 significance trials) against parametric, side
# by side, and prints the median wall times and their ratio.
#   bench/run-kinds.sh [runs] [usgs-rdb-file]
#     runs:  timed runs of each kind, interleaved (default 9)
#     file:  a USGS daily-values file of at least 100 water years
#            (default: the Huron River record of tests/data/real)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
runs="${1:-9}"
record="${2:-$root/tests/data/real/usgs-rdb-04174500-huron-ann-arbor-multiparam.txt}"

cmake --build --preset default --target krocalc >/dev/null
krocalc="$root/build/default/bin/krocalc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

scripts/usgs-to-dat --first-year 1915 --last-year 2014 "$record" > "$work/input.dat"
years=$(head -1 "$work/input.dat" | wc -w)

for kind in nonparametric parametric; do
  flag=F; [ "$kind" = parametric ] && flag=T
  mkdir -p "$work/$kind"
  cp "$work/input.dat" "$work/$kind/"
  sed -e "s/^ParametricAnalysisFlag=.*/ParametricAnalysisFlag=$flag/" \
      -e "s/^ImpactYear=.*/ImpactYear=1965/" \
      -e "s/^Pre\(Impact\(Begin\|End\)Year\)=.*/Pre\1=0/" \
      -e "s/^Post\(Impact\(Begin\|End\)Year\)=.*/Post\1=0/" \
      -e "s/^ReportTitle=.*/ReportTitle='Benchmark record'/" \
      examples/neuse/input.par > "$work/$kind/input.par"
done

# Wall and CPU (user + system) milliseconds of one run of the kind.
time_run() {
  local folder="$work/$1" timing
  timing=$( { TIMEFORMAT='%R %U %S'; time (cd "$folder" && "$krocalc" "$folder/input.par" >/dev/null); } 2>&1 )
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$timing"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_run nonparametric >/dev/null # warm the file cache
np_wall=() np_cpu=() p_wall=() p_cpu=()
for ((i = 0; i < runs; i++)); do
  read -r wall cpu < <(time_run nonparametric); np_wall+=("$wall"); np_cpu+=("$cpu")
  read -r wall cpu < <(time_run parametric); p_wall+=("$wall"); p_cpu+=("$cpu")
done
m() { printf '%s\n' "$@" | median; }
npw=$(m "${np_wall[@]}"); npc=$(m "${np_cpu[@]}"); pw=$(m "${p_wall[@]}"); pc=$(m "${p_cpu[@]}")

echo "record: $years water years (1915-2014), two periods split at 1965, $runs runs of each kind, medians"
echo "non-parametric run (999 trials): wall ${npw} ms, cpu ${npc} ms   [wall ${np_wall[*]}]"
echo "parametric run:                  wall ${pw} ms, cpu ${pc} ms   [wall ${p_wall[*]}]"
awk -v a="$npw" -v b="$pw" -v c="$npc" -v d="$pc" \
  'BEGIN { printf "ratio non-parametric / parametric: wall %.2f, cpu %.2f (target <= 1.50)\n", a / b, c / d }'
