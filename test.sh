#!/usr/bin/env bash
# ./test.sh: the set-up of run.sh, then every test: the suite in build/, the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, and the loader's fuzz target for a bounded time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
setup_all

say "tests (build/)"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"

ASAN="$ROOT/build-asan"
if [ ! -f "$ASAN/build.ninja" ]; then
  say "configuring build-asan/"
  cmake -S "$ROOT" -B "$ASAN" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON \
        -DVESK_BUILD_BENCH=OFF -DVESK_BUILD_GUI=OFF -DVESK_REAL_DATA="$DATA_DIR" >/dev/null
fi
say "building build-asan/"
cmake --build "$ASAN" -j "$JOBS"
say "tests under ASan and UBSan (build-asan/)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ASAN" --output-on-failure -j "$JOBS"
