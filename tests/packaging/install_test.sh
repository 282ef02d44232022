#!/usr/bin/env bash
# `make install` into a temporary root: every file in its place and nothing else, the programs run
# from there, the desktop entry and the MIME package as the desktop reads them, the icons at their
# sizes, the man pages. The validators have tests of their own (validate_test.sh).
source "$(dirname "$0")/checks.sh"
build="$1"

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
usr="$root/usr"
app=org.vexmir.vexmir

expected="usr/bin/vexmir
usr/bin/vexmir-run
usr/share/applications/$app.desktop
usr/share/doc/vexmir/LICENSE
usr/share/doc/vexmir/README.md"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/vexmir.png"
done
expected+="
usr/share/man/man1/vexmir-run.1.gz
usr/share/man/man1/vexmir.1.gz
usr/share/metainfo/$app.metainfo.xml
usr/share/mime/packages/vexmir.xml"
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$(echo "$expected" | LC_ALL=C sort)" ] \
  || fail "the files installed differ from those expected:"$'\n'"$(diff <(echo "$expected" | LC_ALL=C sort) <(echo "$installed"))"

# The programs run from where they are installed.
for program in vexmir vexmir-run; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$program" --version 2>&1)
  [[ "$out" =~ ^$program\ [0-9]{4}\.[0-9]{2}\.[0-9]{2}$ ]] || fail "$program --version says: $out"
done
# The About box finds the README where the program looks for it, beside the programs' folder.
[ -f "$usr/bin/../share/doc/vexmir/README.md" ] || fail "no README where the program looks for it"
cmp -s "$usr/share/doc/vexmir/LICENSE" "$(dirname "$0")/../../LICENSE" || fail "the licence installed is not LICENSE"

# The desktop entry.
desktop="$usr/share/applications/$app.desktop"
grep -qx 'Exec=vexmir --home %F' "$desktop" || fail "Exec is not 'vexmir --home %F'"
grep -qx 'Categories=Game;Emulator;' "$desktop" || fail "Categories are not Game;Emulator;"
grep -qx 'Icon=vexmir' "$desktop" || fail "Icon is not vexmir"
# Each type it claims is one the shared database defines or one our package adds, and every kind of
# file of the list has its type claimed.
ours="$usr/share/mime/packages/vexmir.xml"
shared=/usr/share/mime/packages/freedesktop.org.xml
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | grep -v '^$')
for type in $types; do
  grep -q "<mime-type type=\"$type\"" "$ours" && continue
  if [ -f "$shared" ]; then
    grep -q "<mime-type type=\"$type\"" "$shared" || fail "$type is defined nowhere"
  fi
done
globs_of() { # the globs of a type in a MIME package
  awk -v t="$1" '/<mime-type /{inside = index($0, "\"" t "\"") > 0} inside && /<glob /{print}' "$2" \
    | sed 's/.*pattern="\([^"]*\)".*/\1/'
}
for extension in k7 k5 sap fd qd m7 m5 mrx sd; do
  claimed=no
  for type in $types; do
    for file in "$ours" "$shared"; do
      [ -f "$file" ] && globs_of "$type" "$file" | grep -qx "\*\.$extension" && claimed=yes
    done
  done
  [ $claimed = yes ] || fail "no type of the desktop entry has the files *.$extension"
done
# Our own package defines only what the shared database does not, apart from the .k5 tapes.
if [ -f "$shared" ]; then
  for extension in k5 m5 mrx sd; do
    grep -q "pattern=\"\*\.$extension\"" "$shared" && fail "*.$extension is in the shared database already"
  done
fi

# The icons are PNG images of their sizes (width and height are bytes 16..23 of the file).
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/vexmir.png"
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  printf -v wanted '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
  [ "$header" = "$wanted" ] || fail "the ${size}x$size icon is not a PNG of that size"
done

# The man pages read without warnings and describe their program.
for page in vexmir vexmir-run; do
  gzip -t "$usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
  fi
done

finish "installed into a temporary root: every file in its place"
