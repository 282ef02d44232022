#!/usr/bin/env bash
# `make package`: the Debian package holds what `make install` installs, under /usr, and depends on
# the libraries of the programs and on Qt's platform plugins. Skipped (status 77), and said so, where
# the tools that make a package are missing.
source "$(dirname "$0")/checks.sh"
build="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  if ! command -v $tool >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages cmake, dpkg, dpkg-dev, file), so no package is made"
    exit 77
  fi
done

(cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
deb=$(ls "$work"/out/vexmir_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb made"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = vexmir ] || fail "the package is not named vexmir"
[[ "$(dpkg-deb -f "$deb" Version)" =~ ^[0-9]{4}\.[0-9]{2}\.[0-9]{2}$ ]] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libx11-6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

# The same files as an installation by hand under /usr, and no cache of the desktop's databases.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null 2>&1 || fail "cmake --install failed"
installed=$(cd "$work/root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$packaged" ] || fail "the package differs from an installation:"$'\n'"$(diff <(echo "$installed") <(echo "$packaged"))"
# Owned by root, the programs stripped of their debugging sections.
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print}' | grep -q . && fail "files not owned by root"
dpkg-deb -x "$deb" "$work/x"
file "$work/x/usr/bin/vexmir" "$work/x/usr/bin/vexmir-run" | grep -v -q ', stripped' && fail "programs not stripped"

finish "package $(basename "$deb"): Depends: $depends"
