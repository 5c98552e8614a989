#!/usr/bin/env bash
# The README's picture, doc/main-menu.png, must be what the preview target
# draws today: ansilove's rendering of the main colour screen that talvorik
# writes for the bundled example at level 20. When this fails, regenerate the
# picture with the commands in the README.
#
#   picture_test.sh ANSILOVE TALVORIK SOURCE_DIR WORK_DIR
set -euo pipefail

ansilove=$1
talvorik=$2
source_dir=$3
work=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
cp -r "$source_dir/examples" "$work"
mkdir -p "$work/screens"
(cd "$work" && "$talvorik" talvorik.cfg 20) || fail "talvorik failed on the example"
"$ansilove" -q -o "$work/MAIN20.png" "$work/screens/MAIN20.CLR" || fail "ansilove failed"
cmp "$source_dir/doc/main-menu.png" "$work/MAIN20.png" ||
  fail "doc/main-menu.png is not the current rendering of the example's main screen"
echo "doc/main-menu.png is current"
