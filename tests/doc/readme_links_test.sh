#!/usr/bin/env bash
# Every link of a README must lead somewhere from where the README stands:
# a file or picture beside it or below it, or a heading of its own (as
# Markdown renderers name them: lower case, blanks to "-", punctuation
# dropped). Links to other sites are not followed.
#
#   readme_links_test.sh README
set -euo pipefail

readme=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -s $readme ]] || fail "$readme is missing or empty"
base=$(dirname "$readme")

anchors=$(grep -E '^#+ ' "$readme" | sed -E 's/^#+ +//' | tr 'A-Z' 'a-z' |
  sed -E 's/[^a-z0-9 _-]//g; s/ /-/g')
broken=0
checked=0
while read -r target; do
  [[ -n $target ]] || continue
  checked=$((checked + 1))
  case $target in
    http://* | https://*) ;;
    \#*)
      grep -qxF -- "${target#\#}" <<<"$anchors" ||
        { echo "$readme: no heading for the link $target" >&2; broken=1; } ;;
    *)
      [[ -e $base/${target%%#*} ]] ||
        { echo "$readme: the link $target leads nowhere from $base" >&2; broken=1; } ;;
  esac
done < <(grep -oE '\]\([^)]*\)' "$readme" | sed -E 's/^\]\((.*)\)$/\1/')
((checked > 0)) || fail "$readme has no link"
((broken == 0)) || fail "$readme has links that lead nowhere"
echo "$checked links of $readme lead somewhere"
