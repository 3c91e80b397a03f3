#!/usr/bin/env bash
# ./test.sh: the set-up of run.sh, then every test: the suite in build/, the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, and the fuzz targets (loader, interpreter) for a bounded time.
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

# The fuzz targets (libFuzzer, clang), each for a bounded time: the
# loader's over the seed scripts in tests/fuzz/corpus, and the
# interpreter's, which runs every input through the compiled interpreter and
# the old one and compares them, over the scripts of tests/engine/scripts.
# A crash stops the tests and leaves its input in build-fuzz/ (crash-*), to
# be kept as a test in tests/engine.
FUZZ="$ROOT/build-fuzz"
if [ ! -f "$FUZZ/build.ninja" ]; then
  say "configuring build-fuzz/"
  cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_FUZZ=ON -DVESK_BUILD_TESTS=OFF \
        -DVESK_BUILD_GUI=OFF -DVESK_BUILD_BENCH=OFF >/dev/null
fi
say "building the fuzz targets (build-fuzz/)"
cmake --build "$FUZZ" --target fuzz_loader fuzz_interpreter -j "$JOBS"
FUZZ_SECONDS="${VESK_FUZZ_SECONDS:-30}"
FUZZ_CORPUS="$(mktemp -d)"
trap 'rm -rf "$FUZZ_CORPUS"' EXIT
say "fuzzing the loader for $FUZZ_SECONDS seconds"
mkdir "$FUZZ_CORPUS/loader" "$FUZZ_CORPUS/interpreter"
cp "$ROOT"/tests/fuzz/corpus/*.vsk "$FUZZ_CORPUS/loader/"
"$FUZZ/bin/fuzz_loader" -max_total_time="$FUZZ_SECONDS" -max_len=16384 -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$FUZZ/" -print_final_stats=1 "$FUZZ_CORPUS/loader"
say "fuzzing the interpreter against the old one for $FUZZ_SECONDS seconds"
for script in "$ROOT"/tests/engine/scripts/*.vsk; do  # a first byte 0: the input is the script
  { printf '\0'; cat "$script"; } > "$FUZZ_CORPUS/interpreter/$(basename "$script")"
done
"$FUZZ/bin/fuzz_interpreter" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$FUZZ/" -print_final_stats=1 "$FUZZ_CORPUS/interpreter"
