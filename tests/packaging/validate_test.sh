#!/usr/bin/env bash
# The validator of one kind of installed file, run on what `make install` puts in a temporary root:
# desktop (desktop-file-validate), metainfo (appstreamcli validate) or mime (update-mime-database).
# Where the validator's Debian package is not installed the test is skipped (status 77) and says so.
set -u
build="$1"
kind="$2"
app=org.vexmir.vexmir
case "$kind" in
  desktop) tool=desktop-file-validate package=desktop-file-utils ;;
  metainfo) tool=appstreamcli package=appstream ;;
  mime) tool=update-mime-database package=shared-mime-info ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
if ! command -v $tool >/dev/null; then
  echo "SKIPPED: $tool is not installed (Debian package $package, which scripts/install-deps.sh installs)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
share="$work/usr/share"
case "$kind" in
  desktop) out=$(desktop-file-validate "$share/applications/$app.desktop" 2>&1) && [ -z "$out" ] ;;
  metainfo) out=$(appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" 2>&1) ;;
  mime) out=$(XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1) && [ -z "$out" ] ;;
esac
status=$?
echo "$tool: $out"
[ $status -eq 0 ] || { echo "FAIL: $tool does not accept the installed file"; exit 1; }
