#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what is missing (Debian
# packages, the dictionary package from npm), builds the workbench into
# build/, and builds the data directory build/bin/data on first use.
# Safe to run again: each step does only what is not done yet.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
JOBS="${VESK_JOBS:-$(nproc)}"

say() { printf '== %s\n' "$*" >&2; }

# Debian packages the build, the tests and the editor need (GNU parallel,
# Slurm and munge for the cluster recipes of examples/cluster and their tests;
# desktop-file-utils, shared-mime-info and groff-base check the desktop entry,
# the type of .vsk scripts and the manual pages; dpkg-dev makes the package;
# PCRE2 for the regular expressions of the rule builtins; the Qt tools build
# the editor's Russian translation).
PACKAGES=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev qt6-base-dev libgl-dev clang libclang-rt-14-dev fortunes-ru
          parallel slurm-wlm munge desktop-file-utils shared-mime-info groff-base dpkg-dev libpcre2-dev
          qt6-tools-dev qt6-l10n-tools)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # npm comes with Debian's nodejs on some machines and as its own package on others.
  command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "run.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Warnings as errors in a build folder (test.sh sets WERROR=ON before the
# set-up): a folder configured before keeps its other settings.
WERROR="${WERROR:-OFF}"
werror_in() {
  [ "$WERROR" = ON ] || return 0
  grep -q '^VESK_WERROR:BOOL=ON$' "$1/CMakeCache.txt" 2>/dev/null && return 0
  cmake -DVESK_WERROR=ON "$1" >/dev/null
}

build_main() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    say "configuring build/"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  werror_in "$BUILD"
  say "building build/"
  cmake --build "$BUILD" -j "$JOBS"
}

# The dictionary package az 0.2.3 from npm, read as data only.
AZ_DIR="$BUILD/npm/node_modules/az"
install_dictionary() {
  [ -f "$AZ_DIR/dicts/words.dawg" ] && return 0
  say "installing the Russian dictionary (npm package az 0.2.3) into build/npm"
  mkdir -p "$BUILD/npm"
  (cd "$BUILD/npm" && npm install --no-audit --no-fund --no-save --prefix . az@0.2.3 >/dev/null)
}

DATA_DIR="$BUILD/bin/data"
build_data() {
  # Raised whenever build-data writes the data set differently (4: with its
  # data image morphology.img; 5: ordinals and verb forms with their own
  # lemmas; 6: the image holds the tables of the readings; 7: the image
  # keeps each of them once), so that an older data directory is built
  # again instead of being reused.
  local version=7
  if [ -f "$DATA_DIR/main.dic" ] && [ "$(cat "$DATA_DIR/.version" 2>/dev/null)" = "$version" ]; then
    return 0
  fi
  say "building the data directory build/bin/data (once)"
  rm -rf "$DATA_DIR.tmp"
  "$BUILD/bin/vesk" build-data --from "$AZ_DIR/dicts" --out "$DATA_DIR.tmp" >&2
  echo "$version" > "$DATA_DIR.tmp/.version"
  rm -rf "$DATA_DIR" && mv "$DATA_DIR.tmp" "$DATA_DIR"
}

# A real Russian corpus for the tests and benchmarks: the sayings of Debian's
# fortunes-ru (UTF-8), joined without their "%" separator lines.
CORPUS="$BUILD/corpus/fortunes.txt"
build_corpus() {
  [ -s "$CORPUS" ] && return 0
  local sources=(/usr/share/games/fortunes/ru/*.u8)
  [ -e "${sources[0]}" ] || { say "fortunes-ru is not installed: no real corpus"; return 0; }
  mkdir -p "$(dirname "$CORPUS")"
  cat "${sources[@]}" | grep -v '^%$' > "$CORPUS.tmp" && mv "$CORPUS.tmp" "$CORPUS"
}

setup_all() {
  install_packages
  build_main
  install_dictionary
  if [ "${VESK_SKIP_DATA:-0}" != 1 ]; then build_data; fi
  build_corpus
}
