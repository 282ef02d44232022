#!/usr/bin/env bash
# Checks that the working tree's machine does what another revision's does, call for call: builds
# vexmir-state-digest of both and compares their digests on every workload (the processor and beam state
# after every runCycles call, every picture presented, memory at every frame end), and that here the
# samples of a buffer made in one run give what one call per sample gives.
#
#   scripts/compare-machine-state.sh [REVISION] [FRAMES]
#
# REVISION defaults to main, FRAMES to 300. Exit status 0 when every digest agrees, 1 when one differs
# (both lines are printed; vexmir-state-digest --every then finds the first call that differs).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
revision="${1:-main}"
frames="${2:-300}"
workloads=(firmware mixed video)

make -C "$root" build >/dev/null
work="$(mktemp -d)"
cleanup() {
  git -C "$root" worktree remove --force "$work/tree" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
git -C "$root" worktree add --detach "$work/tree" "$revision" >/dev/null 2>&1
cmake -S "$work/tree" -B "$work/build" -G Ninja -DVEXMIR_DESKTOP=OFF >/dev/null
cmake --build "$work/build" --target vexmir-state-digest >/dev/null

# The machine writes its printer file in the current folder: the work folder takes it.
cd "$work"
status=0
for workload in "${workloads[@]}"; do
  theirs=$("$work/build/bench/vexmir-state-digest" "$workload" "$frames")
  ours=$("$root/build/bench/vexmir-state-digest" "$workload" "$frames")
  oursOneCallEach=$("$root/build/bench/vexmir-state-digest" "$workload" "$frames" --one-call-each)
  if [ "$theirs" = "$ours" ] && [ "$ours" = "$oursOneCallEach" ]; then
    echo "same      $ours"
  else
    echo "DIFFERENT $revision: $theirs"
    echo "          here: $ours"
    echo "          here, one call each: $oursOneCallEach"
    status=1
  fi
done
exit $status
