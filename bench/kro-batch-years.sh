#!/usr/bin/env bash
# Times the preparation of a batch over many data files: "kro batch years"
# (each file's years written to the years table, then the sheet printed) and
# "kro batch confirm" (the table checked and stored, then the project and
# analysis of every file made), for growing numbers of files. Both should
# grow in proportion to the files: the years table holds a section for each.
# With --before REVISION the kro of that git revision is timed beside the
# current one.
# Usage: bench/kro-batch-years.sh [--before REVISION] [data file counts (default "250 1000")] [build preset (default "default")]
source "$(dirname "$0")/support/preamble.sh"
counts=${1:-"250 1000"}
preset=${2:-default}
real="$root/tests/data/real"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kro -j2 >/dev/null
programs=(current)
declare -A program=([current]="$root/build/$preset/bin/kro")
if [ -n "$before" ]; then
    programs+=(before)
    program[before]="$(bench/build-krocalc-at.sh "$before" "$work/before-build" kro)"
fi

# Two real records imported once; the working directories hold copies of them.
records=(usgs-rdb-09506000-verde-camp-verde.txt usgs-olddv-03451500-french-broad-1895-2000.txt)
"${program[current]}" --workdir "$work/source" import --name Gauge0 "$real/${records[0]}" >/dev/null 2>&1
"${program[current]}" --workdir "$work/source" import --name Gauge1 "$real/${records[1]}" >/dev/null 2>&1

# count -> a fresh working directory "$work/w" with that many data files
make_workdir() {
    rm -rf "$work/w"
    mkdir -p "$work/w/HydroData"
    for ((i = 0; i < $1; i++)); do
        local source="$work/source/HydroData/Gauge$((i % 2))" copy
        copy=$(printf '%s/w/HydroData/G%05d' "$work" "$i")
        cp "$source.krb" "$copy.krb"
        cp "$source.ini" "$copy.ini"
    done
}

seconds() {
    local TIMEFORMAT='%R'
    { time "$@" >/dev/null; } 2>&1
}

echo "kro batch years / batch confirm over N data files: seconds, and milliseconds per file"
printf '%-8s %7s %18s %18s\n' kro files "batch years" "batch confirm"
for count in $counts; do
    for name in "${programs[@]}"; do
        make_workdir "$count"
        kro="${program[$name]}"
        "$kro" --workdir "$work/w" batch new Bench >/dev/null
        years=$(seconds "$kro" --workdir "$work/w" batch years Bench)
        confirm=$(seconds "$kro" --workdir "$work/w" batch confirm Bench)
        awk -v k="$name" -v n="$count" -v y="$years" -v c="$confirm" \
            'BEGIN { printf "%-8s %7d %8.2f (%5.1f) %8.2f (%5.1f)\n", k, n, y, 1000 * y / n, c, 1000 * c / n }'
    done
done
