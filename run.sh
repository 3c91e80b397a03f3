#!/usr/bin/env bash
# ./run.sh            set up, build, and run the bundled example
# ./run.sh ARGS...    set up, build, and run `vesk ARGS...`
# ./run.sh gui        set up, build, and open the editor
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
setup_all

if [ $# -eq 0 ]; then
  say "vesk tokens examples/sample.txt"
  exec "$BUILD/bin/vesk" tokens "$ROOT/examples/sample.txt"
elif [ "$1" = gui ]; then
  shift
  exec "$BUILD/bin/vesk-gui" "$@"
else
  exec "$BUILD/bin/vesk" "$@"
fi
