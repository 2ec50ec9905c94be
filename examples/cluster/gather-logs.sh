#!/usr/bin/env bash
# Merges the logs of the shards of a batch (shard-1.log ... shard-N.log in
# FOLDER) in the order of the data files: shard I ran the data files I, I+N,
# I+2N, ..., and each data file's lines begin with "Processing HDF: ".
# A missing shard log is an error (status 1).
#   gather-logs.sh FOLDER N
set -euo pipefail
folder="$1"
shards="$2"
files=()
for ((i = 1; i <= shards; i++)); do
  [ -f "$folder/shard-$i.log" ] || { echo "gather-logs: $folder/shard-$i.log is missing" >&2; exit 1; }
  files+=("$folder/shard-$i.log")
done
awk -v shards="$shards" '
  FNR == 1 { shard++ }
  /^Processing HDF: / { block[shard]++ }
  { text[shard, block[shard]] = text[shard, block[shard]] $0 "\n"; if (block[shard] > most) most = block[shard] }
  END {
    for (b = 1; b <= most; b++)
      for (s = 1; s <= shards; s++)
        if ((s, b) in text) printf "%s", text[s, b]
  }' "${files[@]}"
