#!/usr/bin/env bash
# Starts the built Kro7 under a real X server (xvfb-run, the xcb platform) in
# a program folder of its own with a "WorkDir=" parameter, checks that it is
# up (a second start hands over to it and ends at once), asks it to end as a
# logout would, and checks that it quit cleanly and wrote its settings.
#   kro7-under-x.sh <Kro7> <krocalc>
set -euo pipefail
kro7="$1"
krocalc="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/program" "$scratch/tmp"
cp "$kro7" "$krocalc" "$scratch/program/"
export TMPDIR="$scratch/tmp" # the single-instance socket lives here: no other Kro7 is seen
export QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  program="$1/program/Kro7"
  work="$1/work"
  "$program" "WorkDir=$work" &
  first=$!
  for _ in $(seq 1 100); do
    [ -d "$work/HydroData" ] && [ -S "$TMPDIR/Kro7-${USER:-user}" ] && break
    sleep 0.1
  done
  # A second start finds the first, hands its arguments over and ends with 0.
  timeout 20 "$program" "WorkDir=$work"
  kill -0 "$first"
  kill -TERM "$first"
  wait "$first"
' bash "$scratch"

ini="$scratch/program/Kro7.ini"
grep -q '^MainWindowGeometry=' "$ini" || { echo "settings were not written at exit" >&2; exit 1; }
if grep -q "KroWorkingDir=$scratch/work" "$ini"; then
  echo "a WorkDir= run must not store its working directory" >&2
  exit 1
fi
[ ! -e "$scratch/program/Kro7Bug.txt" ] || { cat "$scratch/program/Kro7Bug.txt" >&2; exit 1; }
echo "Kro7 started and quit cleanly under X"
