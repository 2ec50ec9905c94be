#!/usr/bin/env bash
# Builds krocalc (or, with "kro" as third argument, kro with krocalc beside
# it) as it was at a git revision, in a scratch folder, for comparing an
# earlier revision with the current one; prints the program's path. A
# REVISION that is the path of a program already built (kro with krocalc
# beside it, or krocalc) is used as it is, so that several timing scripts
# can share one build of an earlier revision.
#   bench/build-krocalc-at.sh REVISION SCRATCH_FOLDER [krocalc|kro]
set -euo pipefail
revision="$1"
scratch="$2"
program="${3:-krocalc}"
if [ -f "$revision" ] && [ -x "$revision" ]; then
  realpath "$revision"
  exit 0
fi
cd "$(dirname "$0")/.."
app=OFF
[ "$program" = kro ] && app=ON
mkdir -p "$scratch/source"
git archive "$revision" | tar -x -C "$scratch/source"
cmake -S "$scratch/source" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRO_BUILD_APP=$app \
  -DKRO_BUILD_BENCH=OFF -DKRO_BUILD_TESTS=OFF >/dev/null
cmake --build "$scratch/build" --target krocalc "$program" >/dev/null
echo "$scratch/build/bin/$program"
