#!/usr/bin/env bash
# scripts/install-deps.sh as root (apt-get itself, no sudo), as a user with sudo, as a user without
# it (it says what to run), and when apt-get fails, with node and npm asked for only where they are
# missing; against stand-ins for the system's tools that record what they were asked.
source "$(dirname "$0")/checks.sh"
script="$1/scripts/install-deps.sh"

# A folder of stand-ins: nothing is installed, `id -u` says $FAKE_UID, apt-get logs its arguments
# (and fails for "install" when $FAKE_APT_FAILS is set), sudo logs itself and runs the rest; node and
# npm are there when $WITH_NODE is set.
fake() {
  local bin="$work/$1"
  mkdir -p "$bin"
  for tool in bash env grep cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
  if [ -n "${WITH_NODE:-}" ]; then printf '#!/bin/sh\n' | tee "$bin/node" >"$bin/npm"; fi
  printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/sh\n[ "$1" = -u ] && echo "$FAKE_UID"\n' >"$bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >>"$LOG"\n[ -n "${FAKE_APT_FAILS:-}" ] && [ "$1" = install ] && exit 100\nexit 0\n' \
    >"$bin/apt-get"
  if [ "$2" = with-sudo ]; then printf '#!/bin/sh\necho sudo >>"$LOG"\nexec "$@"\n' >"$bin/sudo"; fi
  chmod +x "$bin"/*
  echo "$bin"
}

# run NAME UID SUDO [APT_FAILS [ARGUMENT]]: runs the script; its status, its log and what it said.
run() {
  local bin
  bin=$(fake "$1" "$3")
  LOG="$work/$1.log" FAKE_UID=$2 FAKE_APT_FAILS=${4:-} PATH="$bin" bash "$script" ${5:-} >"$work/$1.out" 2>&1
  echo $? >"$work/$1.status"
  touch "$work/$1.log"
}

run root 0 no-sudo
[ "$(cat "$work/root.status")" = 0 ] || fail "as root: status $(cat "$work/root.status"): $(cat "$work/root.out")"
grep -q '^sudo' "$work/root.log" && fail "as root, sudo was used"
grep -q '^apt-get update' "$work/root.log" || fail "as root, no apt-get update"
grep -q '^apt-get install -y -q --no-install-recommends build-essential .*appstream$' "$work/root.log" \
  || fail "as root, apt-get install was not asked for every package: $(cat "$work/root.log")"

# node and npm, which run the 6809 assembler, are asked for only when either command is missing: a
# node that brings its own npm conflicts with Debian's.
grep -q ' nodejs npm ' "$work/root.log" || fail "without node, nodejs and npm were not asked for"
WITH_NODE=1 run node 0 no-sudo
grep -q 'nodejs\|npm' "$work/node.log" && fail "with node and npm there, they were asked for: $(cat "$work/node.log")"

run user 1000 with-sudo
[ "$(cat "$work/user.status")" = 0 ] || fail "with sudo: status $(cat "$work/user.status")"
[ "$(head -1 "$work/user.log")" = sudo ] || fail "as a user, apt-get did not go through sudo"

run nosudo 1000 no-sudo
[ "$(cat "$work/nosudo.status")" = 1 ] || fail "without sudo: status $(cat "$work/nosudo.status")"
[ -s "$work/nosudo.log" ] && fail "without sudo, apt-get was run: $(cat "$work/nosudo.log")"
grep -q 'you are not root and sudo is not installed' "$work/nosudo.out" || fail "without sudo, no reason given"
grep -q '  apt-get install build-essential .*appstream$' "$work/nosudo.out" \
  || fail "without sudo, the command to run is not given: $(cat "$work/nosudo.out")"

run aptfails 0 no-sudo yes
[ "$(cat "$work/aptfails.status")" = 1 ] || fail "apt-get failing: status $(cat "$work/aptfails.status")"
grep -q 'apt-get install failed' "$work/aptfails.out" || fail "apt-get failing: not said"

# --web: the web page's packages after the others.
run web 0 no-sudo "" --web
[ "$(cat "$work/web.status")" = 0 ] || fail "--web: status $(cat "$work/web.status"): $(cat "$work/web.out")"
grep -q '^apt-get install -y -q --no-install-recommends build-essential .*appstream emscripten node-acorn chromium chromium-driver python3-selenium$' \
  "$work/web.log" || fail "--web: not the web page's packages: $(cat "$work/web.log")"
run unknown 0 no-sudo "" --nonsense
[ "$(cat "$work/unknown.status")" = 2 ] || fail "an unknown argument: status $(cat "$work/unknown.status")"
[ -s "$work/unknown.log" ] && fail "an unknown argument installed something: $(cat "$work/unknown.log")"

finish "install-deps.sh: root, sudo, neither, a failed install, --web and an unknown argument all behave"
