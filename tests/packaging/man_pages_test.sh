#!/usr/bin/env bash
# The man pages describe every option their program's --help lists, so that neither falls behind.
source "$(dirname "$0")/checks.sh"
build="$1"
pages="$(dirname "$0")/../../packaging"
for program in desktop/vexmir headless/vexmir-run; do
  name=$(basename $program)
  [ -x "$build/$program" ] || continue
  page="$pages/$name.1"
  options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$name --help lists no option"
  for option in $options; do
    # In the page the dashes are written \-; the option's name must end there (--type is not
    # --type-file).
    written=${option//-/\\\\-}
    grep -qE -- "$written([^a-z\\]|\\[^-]|$)" "$page" && continue
    fail "$name --help lists $option, which packaging/$name.1 does not describe"
  done
done
finish "the man pages describe every option of --help"
