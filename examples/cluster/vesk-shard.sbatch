#!/bin/sh
# One shard of a run, as one task of a Slurm job array (slurm.sh submits it):
#   sbatch --array=0-(N-1) vesk-shard.sbatch SCRIPT CORPUS OUT N
# Task I runs shard I of N into OUT.shards/I.
#SBATCH --job-name=vesk-shard
#SBATCH --output=vesk-shard-%A_%a.log
set -eu
input=--text corpus=$2
case $corpus in @*) input=--text-list corpus=${corpus#@} ;; esac
exec "${VESK:-vesk}" run "$1" "$input" "$corpus" --shard "$SLURM_ARRAY_TASK_ID/$4" --out "$3.shards/$SLURM_ARRAY_TASK_ID" \
  ${VESK_OPTIONS:-} > /dev/null
