#!/bin/sh
# Runs SCRIPT over CORPUS as N shards on a Slurm cluster: a job array of N
# tasks (vesk-shard.sbatch), then the join of the shards' output folders
# into OUT as a job that waits for every task to succeed.
#
#   examples/cluster/slurm.sh [--wait] SCRIPT CORPUS OUT N [SBATCH OPTIONS...]
#
# --wait: return when the join has ended (its exit status is the join's).
# CORPUS may be @LIST, a file naming one corpus file a line (each shard then
# reads only its own files).
# The paths must be the same on every node (a shared file system). VESK
# names the vesk program (default: vesk on the PATH), VESK_OPTIONS holds
# vesk's own options (--data ...); both are passed on to the jobs.
set -eu
wait=
if [ "${1:-}" = --wait ]; then wait=--wait; shift; fi
[ $# -ge 4 ] || { echo "usage: $0 [--wait] SCRIPT CORPUS OUT N [SBATCH OPTIONS...]" >&2; exit 64; }
script=$1 corpus=$2 out=$3 n=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out.shards"
export VESK="${VESK:-vesk}" VESK_OPTIONS="${VESK_OPTIONS:-}"
array=$(sbatch --parsable --export=ALL --chdir="$out.shards" --array=0-$((n - 1)) "$@" \
  "$here/vesk-shard.sbatch" "$script" "$corpus" "$out" "$n")
echo "shards: job $array" >&2
sbatch --parsable $wait --export=ALL --chdir="$out.shards" --dependency="afterok:${array%%;*}" \
  --job-name=vesk-merge --output=vesk-merge-%j.log "$@" \
  --wrap "\"\$VESK\" merge \"$out.shards\"/*/ --out \"$out\""
