#!/bin/sh
# Runs SCRIPT over CORPUS as N shards with GNU parallel, then joins the
# shards' output folders into OUT (log.txt, print.txt and out, as
# `vesk run --jobs N` writes them).
#
#   examples/cluster/parallel.sh SCRIPT CORPUS OUT N [PARALLEL OPTIONS...]
#
# On the cores of this machine:
#   examples/cluster/parallel.sh rules.vsk corpus.txt results 8
# On many hosts (the same paths on every host, a shared file system, vesk
# on each host's PATH):
#   examples/cluster/parallel.sh rules.vsk corpus.txt results 64 \
#       --sshlogin 16/host1,16/host2,16/host3,16/host4
#
# CORPUS may be @LIST, a file naming one corpus file a line (vesk run
# --text-list): each shard then reads only its own files, the way to run a
# corpus too large for one machine's memory. Each shard writes into
# OUT.shards/I; the printed lines are in OUT/print.txt. VESK names the vesk program (default: vesk on the PATH);
# vesk's own options (--data, --encoding ...) go in VESK_OPTIONS.
set -eu
[ $# -ge 4 ] || { echo "usage: $0 SCRIPT CORPUS OUT N [PARALLEL OPTIONS...]" >&2; exit 64; }
script=$1 corpus=$2 out=$3 n=$4
shift 4
vesk=${VESK:-vesk}
input=--text
case $corpus in @*) input=--text-list corpus=${corpus#@} ;; esac
mkdir -p "$out.shards"
# shellcheck disable=SC2086 # VESK_OPTIONS is a list of words
seq 0 $((n - 1)) | parallel --halt now,fail=1 "$@" -q \
  "$vesk" run "$script" "$input" "$corpus" --shard "{}/$n" --out "$out.shards/{}" ${VESK_OPTIONS:-} > /dev/null
"$vesk" merge "$out.shards"/*/ --out "$out"
