#!/usr/bin/env bash
# The step after the job array: puts the shards' logs together in the order of
# the data files, as 'kro batch run' prints it on one machine, into batch.log.
#SBATCH --job-name=kro-gather
#SBATCH --cpus-per-task=1
set -euo pipefail
: "${KRO_SHARDS:?}" "${KRO_LOGS:?}" "${KRO_GATHER:?}"
"$KRO_GATHER" "$KRO_LOGS" "$KRO_SHARDS" >"$KRO_LOGS/batch.log"
