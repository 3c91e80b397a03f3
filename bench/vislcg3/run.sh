#!/usr/bin/env bash
# bench/vislcg3/run.sh [MB] [RUNS]: the twelve rules of examples/constraint_rules.vsk
# by vesk and by vislcg3 over the same readings of the real corpus repeated
# to MB megabytes (default 10), side by side (compare.py). Installs Debian's
# cg3 when it is missing; needs the set-up of run.sh (build/, the data set).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$ROOT/build"
MB="${1:-10}"
RUNS="${2:-3}"
if ! command -v vislcg3 >/dev/null; then
  [ "$(id -u)" -eq 0 ] || { echo "bench/cg3: vislcg3 is missing: apt-get install cg3 (as root)" >&2; exit 1; }
  apt-get install -y -qq cg3 >/dev/null
fi
WORK="$BUILD/bench-vislcg3"
mkdir -p "$WORK"
CORPUS="$WORK/corpus-${MB}mb.txt"
if [ ! -s "$CORPUS" ]; then
  : > "$CORPUS.tmp"
  while [ "$(stat -c %s "$CORPUS.tmp")" -lt $((MB * 1000000)) ]; do cat "$BUILD/corpus/fortunes.txt" >> "$CORPUS.tmp"; done
  mv "$CORPUS.tmp" "$CORPUS"
fi
exec python3 "$ROOT/bench/vislcg3/compare.py" "$BUILD/bin/vesk" "$BUILD/bin/data" "$CORPUS" "$WORK/$MB" "$RUNS"
