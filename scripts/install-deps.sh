#!/usr/bin/env bash
# Brings a Debian 12 machine to a working build: installs the packages that are missing, nothing else.
# As root it runs apt-get itself; otherwise through sudo. When neither can be done it says what to run.
# `install-deps.sh fuzz` adds what `make fuzz` needs (clang and libFuzzer), `install-deps.sh soak` what
# `make soak` needs (a virtual X server and a way to type into it), `install-deps.sh --web` what `make web`
# and the browser tests need (emscripten; Chromium, its driver and Selenium).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libsdl2-dev libx11-dev
  libpng-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
)
# node and npm run the pinned 6809 assembler (scripts/asm80.sh) that builds the examples and checks the
# built-in firmware against its source; a node that brings its own npm (and refuses Debian's) will do.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# make package and the checks of what it installs
packages+=(dpkg-dev file desktop-file-utils appstream)
for extra in "$@"; do
  case $extra in
    fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    soak) packages+=(xvfb xdotool x11-utils) ;;
    # emscripten runs node programs that need node-acorn (a dependency of the package, named here
    # because the build points node at it).
    --web) packages+=(emscripten node-acorn chromium chromium-driver python3-selenium) ;;
    *) echo "install-deps.sh: no packages for \"$extra\"" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

advice() {
  cat >&2 <<ADVICE
install-deps: $1
These Debian packages are needed to build and test VEXMIR and are missing:
  ${missing[*]}
Install them as root, then run make again:
  apt-get install ${missing[*]}
ADVICE
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || advice "you are not root and sudo is not installed."
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || advice "apt-get update failed."
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
  || advice "apt-get install failed."
