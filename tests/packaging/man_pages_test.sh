#!/usr/bin/env bash
# The man pages describe every option their program's --help lists, so that neither falls behind.
set -u
build="$1"
pages="$(dirname "$0")/../../packaging"
failures=0
for program in desktop/vexmir headless/vexmir-run; do
  name=$(basename $program)
  [ -x "$build/$program" ] || continue
  page="$pages/$name.1"
  options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || { echo "FAIL: $name --help lists no option"; failures=$((failures + 1)); }
  for option in $options; do
    # In the page the dashes are written \-; the option's name must end there (--type is not
    # --type-file).
    written=${option//-/\\\\-}
    grep -qE -- "$written([^a-z\\]|\\[^-]|$)" "$page" && continue
    echo "FAIL: $name --help lists $option, which packaging/$name.1 does not describe"
    failures=$((failures + 1))
  done
done
[ $failures -eq 0 ] && echo "the man pages describe every option of --help"
exit $((failures > 0))
