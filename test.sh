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
        -DVESK_BUILD_BENCH=OFF -DVESK_BUILD_GUI=OFF -DVESK_REAL_DATA="$DATA_DIR" \
        -DVESK_REAL_CORPUS="$CORPUS" >/dev/null
fi
say "building build-asan/"
cmake --build "$ASAN" -j "$JOBS"
say "tests under ASan and UBSan (build-asan/)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ASAN" --output-on-failure -j "$JOBS"

# The loader's fuzz target (libFuzzer, clang): a bounded run over the seed
# scripts in tests/fuzz/corpus. A crash stops the tests and leaves its input
# in build-fuzz/ (crash-*), to be kept as a test in tests/engine.
FUZZ="$ROOT/build-fuzz"
if [ ! -f "$FUZZ/build.ninja" ]; then
  say "configuring build-fuzz/"
  cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_FUZZ=ON -DVESK_BUILD_TESTS=OFF \
        -DVESK_BUILD_GUI=OFF -DVESK_BUILD_BENCH=OFF >/dev/null
fi
say "building the loader's fuzz target (build-fuzz/)"
cmake --build "$FUZZ" --target fuzz_loader -j "$JOBS"
say "fuzzing the loader for ${VESK_FUZZ_SECONDS:-30} seconds"
FUZZ_CORPUS="$(mktemp -d)"
cp "$ROOT"/tests/fuzz/corpus/*.vsk "$FUZZ_CORPUS"/
"$FUZZ/bin/fuzz_loader" -max_total_time="${VESK_FUZZ_SECONDS:-30}" -max_len=16384 -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$FUZZ/" -print_final_stats=1 "$FUZZ_CORPUS"
rm -rf "$FUZZ_CORPUS"
