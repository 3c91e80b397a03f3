#!/usr/bin/env bash
# ./test.sh: the set-up of run.sh, then every test: the suite in build/, the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, the threaded tests under ThreadSanitizer in build-tsan/, and
# the fuzz targets for a bounded time each.
set -euo pipefail
WERROR=ON  # every build folder with warnings as errors (gcc and, for the fuzz targets, clang)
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
werror_in "$ASAN"
say "building build-asan/"
cmake --build "$ASAN" -j "$JOBS"
say "tests under ASan and UBSan (build-asan/)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ASAN" --output-on-failure -j "$JOBS"

# The threaded parts under ThreadSanitizer (build-tsan/): runs over shards
# on worker threads (--jobs, --shards, in-process and through vesk), Ctrl-C
# while workers run, the data image read and hashed on threads, and the
# memory budget every thread charges. Only the executables these tests need
# are built. The editor's runner needs Qt, which is not built with
# ThreadSanitizer, so it is not among them; nor are the RunInterrupt tests,
# whose Ctrl-C lands in a blocking read of a FIFO: ThreadSanitizer holds a
# signal back until that read returns, which it never does.
TSAN="$ROOT/build-tsan"
if [ ! -f "$TSAN/build.ninja" ]; then
  say "configuring build-tsan/"
  cmake -S "$ROOT" -B "$TSAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_TSAN=ON \
        -DVESK_BUILD_BENCH=OFF -DVESK_BUILD_GUI=OFF -DVESK_REAL_DATA="$DATA_DIR" \
        -DVESK_REAL_CORPUS="$CORPUS" >/dev/null
fi
werror_in "$TSAN"
TSAN_TARGETS=(vesk base_tests morphology_tests workbench_tests cli_tests)
TSAN_TESTS='^(MemoryBudget|DataImageTest|Shards|ShardedRun|RunJobs|RunShards)\.'
say "building the threaded tests under TSan (build-tsan/)"
cmake --build "$TSAN" --target "${TSAN_TARGETS[@]}" -j "$JOBS"
say "threaded tests under TSan (build-tsan/)"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir "$TSAN" --output-on-failure -j "$JOBS" -R "$TSAN_TESTS"

# The fuzz targets (libFuzzer, clang), each for a bounded time over its seeds
# (tests/fuzz/corpus for the loader, the scripts of tests/engine/scripts for
# the interpreter, which runs every input through the compiled interpreter
# and the old one and compares them, tests/fuzz/seeds/NAME for the others).
# A crash stops the tests and leaves its input in build-fuzz/ (crash-*), to
# be kept as a regular test of the folder it concerns.
FUZZ="$ROOT/build-fuzz"
if [ ! -f "$FUZZ/build.ninja" ]; then
  say "configuring build-fuzz/"
  cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_FUZZ=ON -DVESK_BUILD_TESTS=OFF \
        -DVESK_BUILD_GUI=OFF -DVESK_BUILD_BENCH=OFF >/dev/null
fi
werror_in "$FUZZ"  # clang's warnings too
FUZZ_TARGETS=(loader interpreter graphematics data_files run)
declare -A FUZZ_SECONDS=([loader]="${VESK_FUZZ_SECONDS:-30}" [interpreter]="${VESK_FUZZ_SECONDS:-30}" [graphematics]=10 [data_files]=15 [run]=25)
say "building the fuzz targets (build-fuzz/)"
cmake --build "$FUZZ" --target "${FUZZ_TARGETS[@]/#/fuzz_}" -j "$JOBS"
for target in "${FUZZ_TARGETS[@]}"; do
  seconds="${FUZZ_SECONDS[$target]}"
  say "fuzzing $target for $seconds seconds"
  FUZZ_CORPUS="$(mktemp -d)"
  case "$target" in
    loader) cp "$ROOT"/tests/fuzz/corpus/* "$FUZZ_CORPUS"/ ;;
    interpreter)
      for script in "$ROOT"/tests/engine/scripts/*.vsk; do  # a first byte 0: the input is the script
        { printf '\0'; cat "$script"; } > "$FUZZ_CORPUS/$(basename "$script")"
      done ;;
    *) cp "$ROOT/tests/fuzz/seeds/$target"/* "$FUZZ_CORPUS"/ ;;
  esac
  "$FUZZ/bin/fuzz_$target" -max_total_time="$seconds" -max_len="$([ "$target" = interpreter ] && echo 4096 || echo 16384)" -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$FUZZ/" -print_final_stats=1 "$FUZZ_CORPUS"
  rm -rf "$FUZZ_CORPUS"
done
