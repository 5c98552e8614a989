#!/usr/bin/env bash
# Makes the wine prefix of the tests that run as nobody: run as root, wine
# ignores the read-only attribute (it takes it from the file's mode, which
# root may write anyway), so those tests drop to nobody, and wine wants a
# prefix owned by the user it runs as. Without root there is nothing to do.
#
#   nobody_prefix.sh WINE_RUN PREFIX
set -euo pipefail
wine_run=$1
prefix=$2
if ((EUID != 0)); then
  echo "not root: the tests run as $(id -un), in the build's own prefix"
  exit 0
fi
if [[ -f $prefix/system.reg && $(stat -c %U "$prefix") == nobody ]]; then
  echo "nobody's prefix is there"
  exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix"
chown nobody:nogroup "$prefix"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$prefix" TALVORIK_WINE_PREFIX="$prefix" "$wine_run" cmd /c exit 0
