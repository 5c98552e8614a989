#!/usr/bin/env bash
# Prints every code location that src/stop/code_locations.h defines, as a
# failure report writes it (0002:000B), one a line: read from the
# constants themselves, apart from the build's reader of kAllCodeLocations,
# so that a place missing from that table is missing from a document too.
#
#   code_locations.sh HEADER
set -euo pipefail
sed -n '/kNoCodeLocation/d
  s/^inline constexpr CodeLocation k[A-Za-z0-9]*{0x\([0-9A-Fa-f]\{4\}\), 0x\([0-9A-Fa-f]\{4\}\)};.*/\1:\2/p' "$1" |
  tr a-f A-F
