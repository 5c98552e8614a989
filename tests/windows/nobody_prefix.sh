#!/usr/bin/env bash
# Makes the place of the tests that run as nobody: run as root, wine
# ignores the read-only attribute (it takes it from the file's mode, which
# root may write anyway), so those tests drop to nobody, and wine wants a
# prefix owned by the user it runs as. PLACE is a directory every user may
# enter, wherever the build tree stands; it gets a copy of the emulator
# (PLACE/wine-run) and nobody's prefix (PLACE/prefix). Without root there
# is nothing to do.
#
#   nobody_prefix.sh WINE_RUN PLACE
set -euo pipefail
wine_run=$1
place=$2
if ((EUID != 0)); then
  echo "not root: the tests run as $(id -un), in the build's own prefix"
  exit 0
fi
mkdir -p "$place"
chown root:root "$place"
chmod 0755 "$place"
install -m 0755 "$wine_run" "$place/wine-run"
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if ! "${as_nobody[@]}" test -x "$place/wine-run"; then
  echo "the user nobody cannot reach $place (is a directory above it closed to others?)" >&2
  exit 1
fi
prefix=$place/prefix
if [[ -f $prefix/system.reg && $(stat -c %U "$prefix") == nobody ]]; then
  echo "nobody's prefix is there"
  exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix"
chown nobody:nogroup "$prefix"
"${as_nobody[@]}" env HOME="$prefix" TALVORIK_WINE_PREFIX="$prefix" "$place/wine-run" cmd /c exit 0
