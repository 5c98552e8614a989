#!/usr/bin/env bash
# Writes OUT, the Unicode character of each byte 0 to 255 of code page 437
# as this system's iconv(1) converts it, one C++ initializer a line
# ("0x000000c7,"), for src/terminal/cp437_glyphs.cc. Fails, writing
# nothing, when iconv cannot convert from CP437 or does not give one
# character for every byte.
#
#   cp437_table.sh OUT
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((byte = 0; byte < 256; ++byte)); do
  printf "\\$(printf '%03o' "$byte")"
done >"$work/bytes"
iconv -f CP437 -t UTF-32LE "$work/bytes" >"$work/characters"
od -An -v --endian=little -tx4 "$work/characters" | tr -s ' \n' '\n' | sed '/^$/d; s/.*/0x&,/' \
  >"$work/table"
lines=$(wc -l <"$work/table")
if ((lines != 256)); then
  echo "cp437_table.sh: iconv gave $lines characters for the 256 bytes of CP437" >&2
  exit 1
fi
mv "$work/table" "$out"
