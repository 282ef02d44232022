# Sourced by the scripts that assemble 6809 code: finds node and npm and installs the pinned asm80 (see
# resources/firmware/package.json) into resources/firmware/node_modules the first time, once even when
# two builds ask at the same time. Sets `assembler` to the path of asm80.js; returns 3 with a line on
# standard error when the assembler cannot be run here (no node or npm, or its installation failed).
asm80_find() {
  local firmware_dir
  firmware_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../resources/firmware" && pwd)"
  if ! command -v npm >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
    echo "$(basename "$0"): npm and node are needed to run asm80" >&2
    return 3
  fi
  assembler="$firmware_dir/node_modules/asm80/asm80.js"
  (
    flock 9
    if [ ! -f "$assembler" ]; then
      (cd "$firmware_dir" && npm ci --no-audit --no-fund --loglevel=error) >&2 || exit 3
    fi
  ) 9>"${TMPDIR:-/tmp}/vexmir-asm80-install.lock" || {
    echo "$(basename "$0"): could not install asm80" >&2
    return 3
  }
}
