#!/usr/bin/env bash
# ./run.sh            set up, build, and run the example script over the sample
# ./run.sh ARGS...    set up, build, and run `vesk ARGS...`
# ./run.sh gui        set up, build, and open the editor
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
setup_all

if [ $# -eq 0 ]; then
  # The example rule script over the bundled sample, with the real data set.
  OUT="$BUILD/example-out"
  mkdir -p "$OUT"
  rm -f "$OUT/out"
  say "vesk run examples/subject_predicate.vsk --text examples/sample.txt --out build/example-out"
  "$BUILD/bin/vesk" run "$ROOT/examples/subject_predicate.vsk" --text "$ROOT/examples/sample.txt" \
    --data "$DATA_DIR" --out "$OUT/"
  say "syntax groups written to build/example-out/out (number, type, words):"
  head -n 20 "$OUT/out"
  say "... $(wc -l < "$OUT/out") groups in all"
elif [ "$1" = gui ]; then
  shift
  exec "$BUILD/bin/vesk-gui" "$@"
else
  exec "$BUILD/bin/vesk" "$@"
fi
