#!/bin/bash
# Start time, throughput and memory of `vesk analyse`, side by side in one
# run: the start of `vesk analyse стол`, of `vesk run` of an empty script
# over an empty corpus and of `vesk --version`; words per second of
# `vesk analyse` over the tokens of a corpus in text order, net of the
# start, in every format; the largest resident memory of each. With a
# second vesk (BASE) its figures stand beside. Where Debian has a Russian
# analyser for lt-proc (lttoolbox), its start is measured too (installed
# here when missing and apt-get can).
#
#   bench/start_and_throughput.sh VESK DATA CORPUS [BASE [BASE_DATA]]
#
# RUNS (default 40) sets how many times each start is measured (median).
set -u
vesk=${1:?vesk binary}
data=${2:?data directory}
corpus=${3:?corpus (UTF-8 text)}
base=${4:-}
base_data=${5:-$data}
runs=${RUNS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Absolute paths, then the runs in the scratch folder (what a run writes lands there).
abs() { case $1 in /*) echo "$1" ;; */*) echo "$PWD/$1" ;; *) command -v "$1" || echo "$PWD/$1" ;; esac; }
vesk=$(abs "$vesk"); data=$(abs "$data"); corpus=$(abs "$corpus")
[ -n "$base" ] && base=$(abs "$base") && base_data=$(abs "$base_data")
cd "$work" || exit 1

# The median of RUNS wall times of a command, in milliseconds.
median_ms() {
  local times=()
  for ((i = 0; i < runs; ++i)); do
    local a b
    a=$(date +%s%N)
    "$@" >/dev/null 2>&1 </dev/null
    b=$(date +%s%N)
    times+=($(((b - a) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR]=$1} END {printf "%.1f", v[int((NR+1)/2)]/1000}'
}

# Seconds and largest resident memory (KB) of one run with standard input from a file.
timed() {
  local input=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" <"$input" >/dev/null 2>&1
  cat "$work/time"
}

: >"$work/empty.vsk"
: >"$work/empty.txt"
"$vesk" tokens "$corpus" | awk -F'\t' '$1 != "S" {print $3}' >"$work/words.txt"
words=$(wc -l <"$work/words.txt")

report() {  # NAME VESK DATA
  local name=$1 bin=$2 dir=$3
  echo "== $name"
  echo "start: analyse стол $(median_ms "$bin" analyse --data "$dir" стол) ms," \
    "run of an empty script $(median_ms "$bin" run "$work/empty.vsk" --text "$work/empty.txt" --data "$dir") ms," \
    "--version $(median_ms "$bin" --version) ms"
  local start
  start=$(median_ms "$bin" analyse --data "$dir")
  for format in text json conllu; do
    read -r seconds memory < <(timed "$work/words.txt" "$bin" analyse --data "$dir" --format "$format")
    awk -v w="$words" -v s="$seconds" -v st="$start" -v m="$memory" -v f="$format" 'BEGIN {
      net = s - st / 1000; if (net <= 0) net = 0.001
      printf "analyse --format %s: %d words in %.2f s, %.2fM words/s net of the start, %d MB\n", f, w, s, w / net / 1e6, m / 1024 }'
  done
  read -r seconds memory < <(timed /dev/null "$bin" analyse --data "$dir" стол)
  echo "memory of analyse стол: $((memory / 1024)) MB"
}

report "vesk" "$vesk" "$data"
[ -n "$base" ] && report "base" "$base" "$base_data"

analyser=/usr/share/apertium/apertium-rus-ukr/rus-ukr.automorf.bin
if [ -n "$(apt-cache search --names-only '^apertium-rus-ukr$' 2>/dev/null)" ]; then
  if ! command -v lt-proc >/dev/null || [ ! -f "$analyser" ]; then
    apt-get install -y -qq lttoolbox apertium-rus-ukr >/dev/null 2>&1 || true
  fi
fi
if command -v lt-proc >/dev/null && [ -f "$analyser" ]; then
  echo "== lt-proc (apertium-rus-ukr)"
  echo "start: стол $(median_ms sh -c "echo стол | lt-proc $analyser") ms"
else
  echo "== lt-proc: no Russian analyser could be had; vesk's figures stand alone"
fi
