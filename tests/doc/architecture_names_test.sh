#!/usr/bin/env bash
# Every name of the code that doc/ARCHITECTURE.md gives in backticks exists
# in the code: a file name (`file_posix.cc`) as a file of the repository, a
# concept in snake case (`screen_health`) as a source file or a word of the
# code, a CamelCase or kConstant name, or one with a namespace
# (`talvorik::file`), as a word of the code. Commands, paths and plain words
# in backticks are not names of the code and are passed over.
#
#   architecture_names_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
doc=doc/ARCHITECTURE.md
# Where the code is: every file but the documents themselves.
code=(src include tests cmake fuzz bench packaging CMakeLists.txt doc/CMakeLists.txt
      doc/build_man_page.cmake doc/failure_locations.cmake)
files=$(find src include tests cmake fuzz bench packaging doc -type f)
in_code() { grep -r -q -w -- "$1" "${code[@]}"; }
missing=0
while read -r name; do
  case $name in
    *.cc | *.h | *.cmake | *.sh)
      grep -q -- "/${name}\$\|^${name}\$" <<<"$files" && continue ;;
    *::*)
      in_code "${name##*::}" && continue ;;
    *_*)
      { grep -q -- "/${name}\.\(h\|cc\|cmake\)\$" <<<"$files" || in_code "$name"; } && continue ;;
    [A-Z]*[a-z]*[A-Z]* | k[A-Z]*)
      in_code "$name" && continue ;;
    *) continue ;;
  esac
  echo "$doc names \`$name\`, which is nowhere in the code" >&2
  missing=$((missing + 1))
done < <(grep -o '`[^`]*`' "$doc" | tr -d '`' | grep -E '^[A-Za-z_][A-Za-z0-9_:.]*$' | sort -u)
((missing == 0)) || exit 1
echo "every name in $doc is in the code"
