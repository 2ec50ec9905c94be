#!/usr/bin/env bash
# Times "kro batch run" over many data files with one and with two analyses
# at once, with full and with lean result books, and prints analyses per
# second and the ratio of two jobs to one. With --before REVISION the kro of
# that git revision is built in a scratch folder and timed in the same run,
# side by side (lean books only where that kro has them). Each setting is
# timed `runs` times, the programs taking turns, and the medians are shown:
# a machine's speed can drift by a quarter within minutes.
# Usage: bench/kro-batch.sh [--before REVISION] [data files (default 200)] [build preset (default "default")] [runs (default 3)]
source "$(dirname "$0")/support/preamble.sh"
count=${1:-200}
preset=${2:-default}
runs=${3:-3}
real="$root/tests/data/real"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kro krocalc -j2 >/dev/null
programs=(current)
declare -A program=([current]="$root/build/$preset/bin/kro")
if [ -n "$before" ]; then
    programs+=(before)
    program[before]="$(bench/build-krocalc-at.sh "$before" "$work/before-build" kro)"
fi
k() { "${program[current]}" --workdir "$work/data" "$@"; }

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
data="$work/data/HydroData"
made=${#names[@]}
while [ "$made" -lt "$count" ]; do
    source=${names[$((made % ${#names[@]}))]}
    copy=$(printf 'Copy%04d' "$made")
    cp "$data/$source.krb" "$data/$copy.krb"
    cp "$data/$source.ini" "$data/$copy.ini"
    made=$((made + 1))
done
k batch new "Bench" >/dev/null

# program, jobs, book (full or lean) -> "analyses/s CPU-seconds-per-analysis" of one timed run, or "n/a".
rate() {
    local kro="${program[$1]}" option=() log="$work/log-$1-$2-$3.txt"
    if [ "$3" = lean ]; then
        "$kro" batch run --help 2>/dev/null | grep -q -- '--lean' || { echo n/a; return; }
        option=(--lean)
    fi
    sleep 1                                                # edit times are kept to the second
    "$kro" --workdir "$work/data" batch confirm "Bench" >/dev/null # every analysis needs a run again
    sleep 1
    local TIMEFORMAT='%R %U %S'                            # wall, user and system seconds, workers included
    { time "$kro" --workdir "$work/data" batch run "Bench" --jobs "$2" "${option[@]}" >"$log" 2>/dev/null || true; } \
        2>"$work/time"
    local done
    done=$(grep -c '^  Saved AnalysisResults.xlsx$' "$log" || true)
    [ "$done" -eq "$count" ] || { echo "only $done of $count analyses ran ($1, --jobs $2, $3 books)" >&2; exit 1; }
    awk -v n="$count" '{ printf "%.2f %.3f", n / $1, ($2 + $3) / n }' "$work/time"
}

# The median run of a setting by its rate: "analyses/s CPU-seconds-per-analysis", or n/a.
median_run() {
    [ "$1" = n/a ] && { echo n/a; return; }
    tr ',' '\n' <<<"$1" | sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'
}

declare -A runs_of rates
for ((r = 0; r < runs; r++)); do
    for book in full lean; do
        for jobs in 1 2; do
            for name in "${programs[@]}"; do
                result=$(rate "$name" "$jobs" "$book")
                key=$name.$book.$jobs
                if [ "$result" = n/a ]; then runs_of[$key]=n/a; else runs_of[$key]+="${runs_of[$key]:+,}$result"; fi
            done
        done
    done
done
for key in "${!runs_of[@]}"; do rates[$key]=$(median_run "${runs_of[$key]}"); done

echo "kro batch run, $count data files (two-period, non-parametric), $(nproc) cores; analyses/s (CPU s per analysis), medians of $runs runs"
printf '%-8s %-5s %22s %22s %8s\n' kro book "--jobs 1" "--jobs 2" ratio
for name in "${programs[@]}"; do
    for book in full lean; do
        one=${rates[$name.$book.1]}
        two=${rates[$name.$book.2]}
        if [ "$one" = n/a ]; then
            printf '%-8s %-5s %22s %22s %8s\n' "$name" "$book" n/a n/a n/a
            continue
        fi
        awk -v n="$name" -v b="$book" -v o="$one" -v t="$two" 'BEGIN {
            split(o, a, " "); split(t, c, " ")
            printf "%-8s %-5s %10.2f (%.3f s) %10.2f (%.3f s) %8.2f\n", n, b, a[1], a[2], c[1], c[2], c[1] / a[1] }'
    done
done
echo "targets (--jobs 2): at least 40/s with full books, 80/s with lean books; ratio at least 1.8"
for name in "${programs[@]}"; do
    cmp -s "$work/log-$name-1-full.txt" "$work/log-$name-2-full.txt" || echo "  ($name: the logs of one and two jobs differ)" >&2
done
