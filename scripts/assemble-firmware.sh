#!/usr/bin/env bash
# Re-assembles the built-in firmware from resources/firmware/*.asm with the pinned asm80.
#
#   scripts/assemble-firmware.sh            rewrites resources/firmware/firmware.bin (and firmware.lst)
#   scripts/assemble-firmware.sh --out DIR  writes DIR/firmware.bin and DIR/firmware.lst, touches nothing else
#
# The assembler gives a 64 KiB image from address 0; the firmware is its last 16 KiB (0xC000..0xFFFF).
# asm80 does not notice two .org regions that overlap, so the listing is checked here: every ROM byte
# must be produced by exactly one line.
#
# Exit status: 0 done; 1 the source does not assemble or the regions overlap; 3 the assembler cannot be
# run here (no npm, or its installation failed).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="$root/resources/firmware"
out_dir=""
if [ "${1:-}" = "--out" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--out DIR]" >&2; exit 1; }
  out_dir="$(mkdir -p "$2" && cd "$2" && pwd)"
fi

. "$root/scripts/asm80.sh"
asm80_find || exit 3

# asm80 misses a name defined twice in two included files (labels are not case-sensitive): look
# for one here.
duplicates=$(cat "$source_dir"/*.asm | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\).*/\1/p' | tr a-z A-Z | sort | uniq -d)
if [ -n "$duplicates" ]; then
  echo "assemble-firmware: defined more than once: $duplicates" >&2
  exit 1
fi

# Assemble a copy, so that the listing asm80 writes beside its source lands in the work folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/*.asm "$work/"
if ! (cd "$work" && node "$assembler" -m M6809 -t bin firmware.asm -o image.bin >assembler.log 2>&1) ||
   grep -q '^ERROR' "$work/assembler.log"; then
  grep -A2 '^ERROR' "$work/assembler.log" >&2 || cat "$work/assembler.log" >&2
  exit 1
fi

# Every ROM byte from one listing line only: a line is "ADDR  BYTES  SOURCE".
if ! awk '
  function hex(text,   value, i) {
    value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1
    return value
  }
  /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]   / {
    address = hex(substr($0, 1, 4))
    rest = substr($0, 8)
    count = 0
    while (match(rest, /^[0-9A-F][0-9A-F] /)) { count++; rest = substr(rest, 4) }
    for (i = 0; i < count; i++) {
      a = address + i
      if (a >= 49152 && (a in owner)) {
        printf "assemble-firmware: 0x%04X is produced twice:\n  %s\n  %s\n", a, owner[a], $0 > "/dev/stderr"
        failed = 1
        exit 1
      }
      owner[a] = $0
    }
  }
  END { exit failed }' "$work/image.lst"; then
  exit 1
fi

size=$(stat -c %s "$work/image.bin")
if [ "$size" -ne 65536 ]; then
  echo "assemble-firmware: the assembler gave $size bytes instead of 65536" >&2
  exit 1
fi
tail -c 16384 "$work/image.bin" >"$work/firmware.bin"

target="${out_dir:-$source_dir}"
# Beside the target and renamed over it, so that the committed image is never left half-written.
cp "$work/firmware.bin" "$target/.firmware.bin.new"
mv "$target/.firmware.bin.new" "$target/firmware.bin"
cp "$work/image.lst" "$target/firmware.lst"
echo "assemble-firmware: $target/firmware.bin (16384 bytes)"
