#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, several at a time,
# each from its seed corpus in tests/fuzz/corpus/<name>/. What a target
# finds that is new is kept in <build>/fuzz-corpus/<name>/; an input that
# crashed, leaked, broke a sanitizer's rule or ran out of time is kept in
# <build>/fuzz-findings/ and fails the run.
#
#   run_fuzz.sh <build dir> <seconds per target> <targets at once>
set -uo pipefail

build=${1:?build directory}
seconds=${2:-60}
jobs=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
# Some targets work in a directory of their own: every path is absolute.
build=$(cd "$build" && pwd) || exit 1
findings="$build/fuzz-findings"
logs="$build/fuzz-logs"
mkdir -p "$findings" "$logs"

# The targets that read files write each input to a scratch directory;
# in memory that costs no disk flushes.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

one() {
  local binary=$1 name=${1##*/fuzz_}
  local corpus="$build/fuzz-corpus/$name" seeds="$here/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       "$corpus" $seeds >"$logs/$name.log" 2>&1; then
    echo "fuzz $name: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED, log $logs/$name.log"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$logs/$name.log" | head -n 8 | sed 's/^/    /'
    return 1
  fi
}
export -f one
export build seconds here findings logs

targets=("$build"/fuzz/fuzz_*)
[ -x "${targets[0]}" ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'one "$@"' _ {}
status=$?
if [ $status -ne 0 ]; then
  echo "fuzzing found faults; the inputs are in $findings/"
  exit 1
fi
echo "fuzzing: every target ran ${seconds}s without a fault"
