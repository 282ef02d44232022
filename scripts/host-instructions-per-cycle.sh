#!/usr/bin/env bash
# Host instructions per emulated cycle of vexmir-run, counted by callgrind: the figure that the load of a
# shared machine does not change. Each workload runs twice, for two lengths; the difference of the two
# counts over the difference of the cycles leaves out start-up and exit.
#
#   scripts/host-instructions-per-cycle.sh [BUILD_DIR] [WORKLOAD...]
#
# BUILD_DIR defaults to build/ (built first with make when it is the default). Workloads: "firmware"
# (the built-in firmware at its prompt), "mixed" and "video" (the images of bench/workload_images.h);
# by default firmware and mixed. Prints one line per workload.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -gt 0 ]; then
  build="$(cd "$1" && pwd)"
  shift
else
  make -C "$root" build >/dev/null
  build="$root/build"
fi
workloads=("$@")
[ ${#workloads[@]} -gt 0 ] || workloads=(firmware mixed)

runner="$build/headless/vexmir-run"
image_tool="$build/bench/vexmir-workload-image"
command -v valgrind >/dev/null || { echo "host-instructions-per-cycle: valgrind is needed" >&2; exit 3; }
[ -x "$runner" ] || { echo "host-instructions-per-cycle: no $runner" >&2; exit 3; }

short_frames=100
long_frames=600

# A folder of its own, with a home and a data folder in it: no firmware file of this user is found, so
# the runner without --rom runs the built-in firmware.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data"

# Prints "instructions cycles" of one run.
count() {
  local frames=$1
  shift
  local out="$work/callgrind.out"
  local bench
  bench=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$out" "$runner" "$@" --bench \
      --frames "$frames" 2>/dev/null)
  local instructions cycles
  instructions=$(sed -n 's/^summary: *//p' "$out")
  cycles=$(sed -n 's/^emulated \([0-9]*\) cycles.*/\1/p' <<<"$bench")
  echo "$instructions $cycles"
}

for workload in "${workloads[@]}"; do
  arguments=()
  if [ "$workload" != firmware ]; then
    [ -x "$image_tool" ] || { echo "host-instructions-per-cycle: no $image_tool" >&2; exit 3; }
    "$image_tool" "$workload" "$work/$workload.rom"
    arguments=(--rom "$work/$workload.rom")
  fi
  read -r short_instructions short_cycles < <(count $short_frames "${arguments[@]}")
  read -r long_instructions long_cycles < <(count $long_frames "${arguments[@]}")
  awk -v w="$workload" -v i1="$short_instructions" -v c1="$short_cycles" -v i2="$long_instructions" \
      -v c2="$long_cycles" 'BEGIN { printf "%-9s %6.2f host instructions per emulated cycle\n", w, (i2 - i1) / (c2 - c1) }'
done
