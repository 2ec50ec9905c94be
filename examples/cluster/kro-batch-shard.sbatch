#!/usr/bin/env bash
# One task of the job array: runs its share of the batch's data files (every
# N-th one, starting with the task's number) and keeps its log for the gather
# step. Submitted by submit-batch.sh, which sets the variables below.
#SBATCH --job-name=kro-batch
#SBATCH --cpus-per-task=1
set -uo pipefail
: "${KRO:?}" "${KRO_WORKDIR:?}" "${KRO_BATCH:?}" "${KRO_SHARDS:?}" "${KRO_LOGS:?}"
shard="$SLURM_ARRAY_TASK_ID/$KRO_SHARDS"
"$KRO" --workdir "$KRO_WORKDIR" batch run "$KRO_BATCH" --shard "$shard" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  >"$KRO_LOGS/shard-$SLURM_ARRAY_TASK_ID.log"
status=$?
# 4: the shard ran, but some data files failed (their log lines say why).
echo "$status" >"$KRO_LOGS/shard-$SLURM_ARRAY_TASK_ID.status"
exit "$status"
