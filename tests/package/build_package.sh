#!/usr/bin/env bash
# Builds the Debian package with cpack into WORK_DIR/cpack, where the
# package tests find it as WORK_DIR/NAME_ARCH.deb.
#
#   build_package.sh CPACK BUILD_DIR NAME WORK_DIR
set -euo pipefail

cpack=$1
build_dir=$2
name=$3
work=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
(cd "$build_dir" && "$cpack" --config CPackConfig.cmake -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/cpack/*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} .deb files, not one"
expected=${name}_$(dpkg --print-architecture).deb
[[ $(basename "${debs[0]}") == "$expected" ]] ||
  fail "the package is $(basename "${debs[0]}"), not $expected"
ln -s "${debs[0]}" "$work/talvorik.deb"
echo "built $expected"
