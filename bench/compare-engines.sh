#!/usr/bin/env bash
# Runs the current krocalc and the one of an earlier git revision on the same
# inputs and compares every report file byte for byte: each record in the
# four run kinds (one or two periods, parametric or not), with a fixed random
# seed so that the significance columns must agree too. Exit status 1 when
# any file differs.
#   bench/compare-engines.sh [--before REVISION] [usgs-file...]
#     REVISION:  default main
#     usgs-file: default every record of tests/data/real and the Neuse example
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
before=main
if [ "${1:-}" = "--before" ]; then before="$2"; shift 2; fi
records=("$@")
if [ ${#records[@]} -eq 0 ]; then records=(tests/data/real/usgs-*.txt); fi

cmake --build --preset default --target krocalc >/dev/null
current="$root/build/default/bin/krocalc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
earlier="$(bench/build-krocalc-at.sh "$before" "$work/before-build")"

# A run folder: input.dat and an input.par of the kind, split at the middle year.
prepare() {
  local folder="$1" data="$2" two="$3" parametric="$4" labels impact
  mkdir -p "$folder"
  cp "$data" "$folder/input.dat"
  labels=($(head -1 "$data"))
  impact=${labels[$(( ${#labels[@]} / 2 ))]}
  [ "$two" = T ] || impact=0
  sed -e "s/^TwoPeriodAnalysisFlag=.*/TwoPeriodAnalysisFlag=$two/" \
      -e "s/^ParametricAnalysisFlag=.*/ParametricAnalysisFlag=$parametric/" \
      -e "s/^ImpactYear=.*/ImpactYear=$impact/" \
      -e "s/^Pre\(Impact\(Begin\|End\)Year\)=.*/Pre\1=0/" \
      -e "s/^Post\(Impact\(Begin\|End\)Year\)=.*/Post\1=0/" \
      -e "s/^ReportTitle=.*/ReportTitle='Comparison run'\nRandomSeed=4242/" \
      examples/neuse/input.par > "$folder/input.par"
}

inputs=("$root/examples/neuse/input.dat")
for record in "${records[@]}"; do
  data="$work/$(basename "$record" .txt).dat"
  if scripts/usgs-to-dat "$record" > "$data" 2>/dev/null && [ -s "$data" ]; then inputs+=("$data"); fi
done

files=0 differing=0
for data in "${inputs[@]}"; do
  name=$(basename "$(dirname "$data")")/$(basename "$data")
  for kind in "F F" "F T" "T F" "T T"; do
    read -r two parametric <<<"$kind"
    for engine in earlier current; do
      prepare "$work/run/$engine" "$data" "$two" "$parametric"
      (cd "$work/run/$engine" && "${!engine}" input.par >/dev/null 2>&1) || true
    done
    for file in "$work/run/earlier"/output*; do
      files=$((files + 1))
      other="$work/run/current/$(basename "$file")"
      if ! cmp -s "$file" "$other"; then
        differing=$((differing + 1))
        echo "DIFFERS: $name two-periods=$two parametric=$parametric $(basename "$file")"
      fi
    done
    [ "$(ls "$work/run/earlier")" = "$(ls "$work/run/current")" ] || { differing=$((differing + 1)); echo "FILE SETS DIFFER: $name $kind"; }
    rm -rf "$work/run"
  done
  echo "compared: $name (4 run kinds)"
done
echo "$files report files compared against $before: $differing differ"
[ "$differing" -eq 0 ]
