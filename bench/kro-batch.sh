#!/usr/bin/env bash
# Times "kro batch run" over many data files with one and with two engine runs
# at once and prints analyses per second for both and their ratio.
# Usage: bench/kro-batch.sh [data files (default 200)] [build preset (default "default")]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-200}
preset=${2:-default}
real="$root/tests/data/real"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kro krocalc -j2 >/dev/null
kro="$root/build/$preset/bin/kro"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
k() { "$kro" --workdir "$work" "$@"; }

# A few real records of different lengths, imported once, then copied under
# other names (much faster than importing each copy).
records=(usgs-rdb-09506000-verde-camp-verde.txt
         usgs-rdb-03451500-french-broad-multiparam.txt
         usgs-olddv-03451500-french-broad-1895-2000.txt
         usgs-rdb-04174500-huron-ann-arbor-multiparam.txt)
names=()
for i in "${!records[@]}"; do
    k import --name "Gauge$i" "$real/${records[$i]}" >/dev/null 2>&1
    names+=("Gauge$i")
done
data="$work/HydroData"
made=${#names[@]}
while [ "$made" -lt "$count" ]; do
    source=${names[$((made % ${#names[@]}))]}
    copy=$(printf 'Copy%04d' "$made")
    cp "$data/$source.krb" "$data/$copy.krb"
    cp "$data/$source.ini" "$data/$copy.ini"
    made=$((made + 1))
done

k batch new "Bench" >/dev/null
rate() {  # jobs -> "analyses per second, CPU seconds per analysis" of one timed run
    sleep 1                              # edit times are kept to the second
    k batch confirm "Bench" >/dev/null   # every analysis needs a run again
    sleep 1
    local TIMEFORMAT='%R %U %S'          # wall, user and system seconds, workers and engines included
    { time "$kro" --workdir "$work" batch run "Bench" --jobs "$1" >"$work/log-$1.txt" 2>/dev/null || true; } \
        2>"$work/time-$1"
    local done
    done=$(grep -c '^  Saved AnalysisResults.xlsx$' "$work/log-$1.txt" || true)
    [ "$done" -eq "$count" ] || { echo "only $done of $count analyses ran with --jobs $1" >&2; exit 1; }
    awk -v n="$count" '{ printf "%.2f analyses/s (%.3f s CPU per analysis)", n / $1, ($2 + $3) / n }' "$work/time-$1"
}
one=$(rate 1)
two=$(rate 2)
echo "kro batch run, $count data files (two-period, non-parametric), $(nproc) cores:"
echo "  --jobs 1: $one"
echo "  --jobs 2: $two"
awk -v a="${one%% *}" -v b="${two%% *}" 'BEGIN { printf "  ratio --jobs 2 / --jobs 1: %.2f\n", b / a }'
cmp -s "$work/log-1.txt" "$work/log-2.txt" || echo "  (the two logs differ)" >&2
