#!/usr/bin/env bash
# A build tree without manual pages must not make a package that promises
# them: configure says that the package is refused and why, and cpack stops
# naming the missing part, without making a .deb.
#
#   refused_without_man_pages.sh CMAKE CPACK SOURCE_DIR WORK_DIR
set -euo pipefail

cmake=$1
cpack=$2
source_dir=$3
work=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
"$cmake" -S "$source_dir" -B "$work/build" -DTALVORIK_MANPAGES=OFF -DTALVORIK_TESTS=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure failed"; }
grep -F -- "-- Skipped: the Debian package (cpack refuses it): TALVORIK_MANPAGES is OFF" \
  "$work/configure.log" || { cat "$work/configure.log" >&2; fail "configure does not say that the package is refused"; }

status=0
(cd "$work/build" && "$cpack" --config CPackConfig.cmake -G DEB -B "$work/package") \
  >"$work/cpack.log" 2>&1 || status=$?
cat "$work/cpack.log"
((status != 0)) || fail "cpack made a package without manual pages"
tr -s ' \n' ' ' <"$work/cpack.log" | grep -qF "cpack refuses the Debian package: it promises manual pages, and this build tree has none (TALVORIK_MANPAGES is OFF)" ||
  fail "cpack does not name the missing manual pages"
shopt -s nullglob
debs=("$work"/package/*.deb)
((${#debs[@]} == 0)) || fail "cpack left ${debs[*]}"
echo "package refused without manual pages"
