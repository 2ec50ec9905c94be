#!/usr/bin/env bash
# Builds krocalc as it was at a git revision, in a scratch folder, for
# comparing an earlier engine with the current one; prints the program's path.
#   bench/build-krocalc-at.sh REVISION SCRATCH_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
revision="$1"
scratch="$2"
mkdir -p "$scratch/source"
git archive "$revision" | tar -x -C "$scratch/source"
cmake -S "$scratch/source" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRO_BUILD_APP=OFF \
  -DKRO_BUILD_BENCH=OFF -DKRO_BUILD_TESTS=OFF >/dev/null
cmake --build "$scratch/build" --target krocalc >/dev/null
echo "$scratch/build/bin/krocalc"
