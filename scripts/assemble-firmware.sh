#!/usr/bin/env bash
# Re-assembles, with the pinned asm80, the built-in firmware from resources/firmware/*.asm and the small
# MO5 programs the tests run, tests/data/programs/*.asm.
#
#   scripts/assemble-firmware.sh            rewrites resources/firmware/firmware.bin (and firmware.lst)
#                                           and tests/data/programs/NAME.bin for each NAME.asm there
#   scripts/assemble-firmware.sh --out DIR  writes DIR/firmware.bin, DIR/firmware.lst and
#                                           DIR/programs/NAME.bin, touches nothing else
#
# The assembler gives a 64 KiB image from address 0. The firmware is its last 16 KiB (0xC000..0xFFFF);
# a program is the bytes from the first address it assembles to up to the last (its source says where
# it loads). asm80 does not notice two .org regions that overlap, so each listing is checked here:
# every byte must be produced by exactly one line.
#
# Exit status: 0 done; 1 a source does not assemble or its regions overlap; 3 the assembler cannot be
# run here (no npm, or its installation failed).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="$root/resources/firmware"
programs_dir="$root/tests/data/programs"
out_dir=""
if [ "${1:-}" = "--out" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--out DIR]" >&2; exit 1; }
  out_dir="$(mkdir -p "$2" && cd "$2" && pwd)"
fi

. "$root/scripts/asm80.sh"
asm80_find || exit 3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# asm80 misses a name defined twice in two included files (labels are not case-sensitive): look for
# one in the files given.
check_names() {
  local duplicates
  duplicates=$(cat "$@" | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\).*/\1/p' | tr a-z A-Z | sort | uniq -d)
  if [ -n "$duplicates" ]; then
    echo "assemble-firmware: defined more than once: $duplicates" >&2
    exit 1
  fi
}

# Assembles DIR/MAIN.asm in a copy of DIR (the listing asm80 writes beside its source lands there):
# DIR/MAIN.bin, the 64 KiB image, and DIR/MAIN.lst.
assemble() {
  local dir="$1" main="$2"
  if ! (cd "$dir" && node "$assembler" -m M6809 -t bin "$main.asm" -o "$main.bin" >"$main.log" 2>&1) ||
     grep -q '^ERROR' "$dir/$main.log"; then
    grep -A2 '^ERROR' "$dir/$main.log" >&2 || cat "$dir/$main.log" >&2
    exit 1
  fi
  local size
  size=$(stat -c %s "$dir/$main.bin")
  if [ "$size" -ne 65536 ]; then
    echo "assemble-firmware: the assembler gave $size bytes instead of 65536 for $main" >&2
    exit 1
  fi
}

# Prints "FIRST LAST", the first and last addresses the listing LST gives bytes to, from FROM on (decimal);
# fails when a byte is produced by two lines. A line is "ADDR  BYTES  SOURCE".
used_range() {
  awk -v from="$2" '
    function hex(text,   value, i) {
      value = 0
      for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1
      return value
    }
    BEGIN { first = 65536; last = -1 }
    /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]   / {
      address = hex(substr($0, 1, 4))
      rest = substr($0, 8)
      count = 0
      while (match(rest, /^[0-9A-F][0-9A-F] /)) { count++; rest = substr(rest, 4) }
      for (i = 0; i < count; i++) {
        a = address + i
        if (a < from) continue
        if (a in owner) {
          printf "assemble-firmware: 0x%04X is produced twice:\n  %s\n  %s\n", a, owner[a], $0 > "/dev/stderr"
          failed = 1
          exit 1
        }
        owner[a] = $0
        if (a < first) first = a
        if (a > last) last = a
      }
    }
    END { if (failed || last < 0) exit 1; print first, last }' "$1"
}

# Writes FILE (a temporary one) to DEST beside it and renamed over it, so that a committed image is never
# left half-written.
put() {
  cp "$1" "$2.new"
  mv "$2.new" "$2"
}

# The firmware.
check_names "$source_dir"/*.asm
mkdir "$work/firmware"
cp "$source_dir"/*.asm "$work/firmware/"
assemble "$work/firmware" firmware
used_range "$work/firmware/firmware.lst" 49152 >/dev/null || exit 1
tail -c 16384 "$work/firmware/firmware.bin" >"$work/firmware.bin"
target="${out_dir:-$source_dir}"
put "$work/firmware.bin" "$target/firmware.bin"
cp "$work/firmware/firmware.lst" "$target/firmware.lst"
echo "assemble-firmware: $target/firmware.bin (16384 bytes)"

# The test programs.
programs_target="${out_dir:+$out_dir/programs}"
programs_target="${programs_target:-$programs_dir}"
mkdir -p "$programs_target"
for source in "$programs_dir"/*.asm; do
  [ -e "$source" ] || continue
  name="$(basename "$source" .asm)"
  check_names "$source"
  mkdir "$work/$name"
  cp "$source" "$work/$name/"
  assemble "$work/$name" "$name"
  read -r first last < <(used_range "$work/$name/$name.lst" 0) || exit 1
  dd if="$work/$name/$name.bin" of="$work/$name.bin" bs=1 skip="$first" count=$((last - first + 1)) status=none
  put "$work/$name.bin" "$programs_target/$name.bin"
  printf 'assemble-firmware: %s (%d bytes from 0x%04X)\n' "$programs_target/$name.bin" $((last - first + 1)) "$first"
done
