#!/usr/bin/env bash
# Spreads one batch analysis over a Slurm cluster: a job array of N tasks, each
# running 'kro batch run NAME --shard I/N' on the shared working directory,
# then a step that starts when every task has ended and gathers their logs in
# the order of the data files into LOGS/batch.log. Prints the gather step's job
# id (wait for it with 'squeue -j ID' or 'scontrol show job ID').
#   submit-batch.sh WORKDIR NAME N [LOGS] [-- extra sbatch options]
# The batch must be confirmed first ('kro batch confirm NAME'). KRO names the kro
# program (default: kro on the PATH); WORKDIR and LOGS must be on a file system
# every node sees.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
workdir="$(realpath "$1")"
name="$2"
shards="$3"
logs="$(realpath -m "${4:-$workdir/batch-logs/$name}")"
shift $(($# >= 4 ? 4 : 3))
[ "${1:-}" = "--" ] && shift
kro="${KRO:-$(command -v kro)}"
mkdir -p "$logs"
rm -f "$logs"/shard-*.log "$logs"/shard-*.status "$logs/batch.log"
export KRO="$kro" KRO_WORKDIR="$workdir" KRO_BATCH="$name" KRO_SHARDS="$shards" KRO_LOGS="$logs" \
  KRO_GATHER="$here/gather-logs.sh"
array=$(sbatch --parsable --array="1-$shards" --chdir="$logs" --output="$logs/slurm-%A_%a.out" \
  --export=ALL "$@" "$here/kro-batch-shard.sbatch")
array="${array%%;*}"
sbatch --parsable --dependency="afterany:$array" --chdir="$logs" --output="$logs/slurm-gather-%j.out" \
  --export=ALL "$@" "$here/kro-batch-gather.sbatch" | cut -d';' -f1
