#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a set time: scripts/run-fuzz.sh BUILD SECONDS [TARGET...]
# Each target starts from its seeds (written by the target itself, from the program's own writers) and
# from its corpus of earlier runs, kept in BUILD/fuzz-corpus/NAME. A crash, a leak or a hang stops that
# target and fails the whole run; its reproducer stays in BUILD/fuzz-artifacts/NAME/, and
# `BUILD/fuzz/fuzz_NAME FILE` runs it again. Extra libFuzzer options may be given in FUZZ_OPTIONS.
set -uo pipefail

build=${1:?usage: run-fuzz.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: run-fuzz.sh BUILD SECONDS [TARGET...]}
shift 2
build=$(cd "$build" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    [ -x "$program" ] && [ ! -d "$program" ] && targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi

failed=()
for name in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$name
  seeds=$build/fuzz-seeds/$name corpus=$build/fuzz-corpus/$name artifacts=$build/fuzz-artifacts/$name
  log=$build/fuzz-logs/$name.log
  mkdir -p "$seeds" "$corpus" "$artifacts" "$(dirname "$log")"
  if ! VEXMIR_FUZZ_WRITE_SEEDS=$seeds "$program"; then
    echo "fuzz $name: its seeds could not be written" >&2
    failed+=("$name")
    continue
  fi
  # shellcheck disable=SC2086
  "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" ${FUZZ_OPTIONS:-} "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    echo "fuzz $name: FAILED after ${runs:-?} inputs; the log is $log, the reproducer:" >&2
    ls -1 "$artifacts" | sed "s|^|  $artifacts/|" >&2
    grep -m3 -E 'ERROR|runtime error|SUMMARY|abort' "$log" | sed 's/^/  /' >&2
    failed+=("$name")
  else
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, no fault (${coverage:-cov: ?} edges)"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
