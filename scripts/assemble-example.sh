#!/usr/bin/env bash
# Assembles an example MO5 program with the pinned asm80 into a K7 tape that the built-in firmware's
# LOAD reads and runs (from the program's lowest address).
#
#   scripts/assemble-example.sh PROGRAM.asm OUT.k7
#
# The file in the tape is named after PROGRAM (its first 8 letters, in capitals). Where the assembler
# cannot be run (no node or npm, or its installation failed) OUT.k7 is not made: OUT.k7.unassembled
# says why instead, the status is 0 so that the rest of the build goes on, and the examples' tests are
# reported as skipped with that reason.
#
# Exit status: 0 done, or the assembler cannot run here (see above); 1 the source does not assemble.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM.asm OUT.k7" >&2; exit 1; }
source="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
name="$(basename "$source" .asm)"
rm -f "$out" "$out.unassembled"

. "$root/scripts/asm80.sh"
if ! asm80_find 2>"$out.unassembled"; then
  cat "$out.unassembled" >&2
  echo "assemble-example: $name is not assembled, and its test will be skipped" >&2
  exit 0
fi
rm -f "$out.unassembled"

# Assembled in a copy, so that the listing asm80 writes beside its source lands in the work folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$source" "$work/$name.asm"
if ! (cd "$work" && node "$assembler" -m M6809 -t hex "$name.asm" -o "$name.hex" >assembler.log 2>&1) ||
   grep -q '^ERROR' "$work/assembler.log"; then
  grep -A2 '^ERROR' "$work/assembler.log" >&2 || cat "$work/assembler.log" >&2
  exit 1
fi
# Beside the target and renamed over it: a build stopped half-way leaves no half tape.
node "$root/scripts/k7-from-hex.js" "$work/$name.hex" "$out.new" "$name"
mv "$out.new" "$out"
