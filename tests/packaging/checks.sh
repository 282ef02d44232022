# What the packaging checks share, sourced by each: a temporary folder removed at exit ($work), the
# failures counted by `fail`, and `finish`, which ends the check with its status.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# finish MESSAGE: the message when nothing failed; status 1 when something did.
finish() {
  [ $failures -eq 0 ] && echo "$1"
  exit $((failures > 0))
}
