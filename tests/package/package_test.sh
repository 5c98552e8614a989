#!/usr/bin/env bash
# Checks the Debian package that build_package.sh made, as a sysop would get
# it: the metadata, the installed README, licence, changelog, example and
# manual page, and that the installed binary, run on the installed example,
# writes byte for byte the screens and run record that the build tree's
# talvorik writes on the same example.
#
#   package_test.sh WORK_DIR BUILD_TALVORIK SOURCE_DIR VERSION MAN_PAGE
set -euo pipefail

work=$1
build_talvorik=$2
source_dir=$3
version=$4
man_page=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in dpkg dpkg-deb dpkg-parsechangelog gzip cmp diff sed; do
  command -v "$tool" >/dev/null ||
    fail "$tool not found (Debian packages: dpkg, dpkg-dev, gzip, diffutils, sed)"
done
deb=$work/talvorik.deb
[[ -f $deb ]] || fail "no package $deb: package.build did not run"
architecture=$(dpkg --print-architecture)

echo "== dpkg -I $(basename "$deb")"
dpkg -I "$deb"
echo "== dpkg -c $(basename "$deb")"
dpkg -c "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == talvorik ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$architecture" ]] || fail "Architecture is '$(field Architecture)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Section) ]] || fail "no Section"
[[ -n $(field Description) ]] || fail "no Description"
# dpkg-shlibdeps ran: the C run-time library, with its version (the C++
# one is checked below, against what the programs need).
depends=$(field Depends)
[[ $depends =~ (^|, )libc6\ \(\>=\ [0-9.]+\) ]] || fail "Depends lacks a versioned libc6: '$depends'"
# The view and the lint show the screens through libvterm.
[[ $depends =~ (^|, )libvterm0\ \(\>=\ [0-9.]+\) ]] || fail "Depends lacks a versioned libvterm0: '$depends'"
# The lint's line end mends name unix2dos, which Debian's dos2unix brings.
suggests=$(field Suggests)
[[ $suggests =~ (^|, )dos2unix(,|$) ]] || fail "Suggests lacks dos2unix: '$suggests'"

# Every file of the package belongs to one of the documented places.
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' >"$work/files"
while read -r path; do
  case $path in
    ./usr/bin/talvorik | ./usr/bin/talvorik-lint | ./usr/bin/talvorik-view) ;;
    ./usr/bin/talvorik-refresh) ;;
    ./usr/share/man/man1/*.1.gz) ;;
    ./usr/share/doc/talvorik/README.md | ./usr/share/doc/talvorik/main-menu.png) ;;
    ./usr/share/doc/talvorik/main-menu-html.png) ;;
    ./usr/share/doc/talvorik/copyright | ./usr/share/doc/talvorik/changelog.gz) ;;
    ./usr/share/lintian/overrides/talvorik) ;;
    ./usr/share/doc/talvorik/examples/*) ;;
    *) fail "unexpected file in the package: $path" ;;
  esac
done <"$work/files"

# Unpack and compare the installed files with their sources.
root=$work/root
dpkg -x "$deb" "$root"
installed=$root/usr/bin/talvorik
[[ -x $installed ]] || fail "usr/bin/talvorik is not installed"
[[ -x $root/usr/bin/talvorik-view ]] || fail "usr/bin/talvorik-view is not installed"
[[ -x $root/usr/bin/talvorik-refresh ]] || fail "usr/bin/talvorik-refresh is not installed"
[[ -f $root/usr/share/man/man1/talvorik-refresh.1.gz ]] || fail "talvorik-refresh(1) is not installed"
# libvterm is the companions' alone: talvorik starts without loading it.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
! needed "$installed" | grep -q '^libvterm' || fail "talvorik needs libvterm"
for companion in talvorik-view talvorik-lint; do
  needed "$root/usr/bin/$companion" | grep -qx 'libvterm\.so\.0' || fail "$companion does not need libvterm.so.0"
done
# The release build links the C++ run-time library into every program, so
# the package needs none; a build whose programs need it (the sanitizers'
# build) depends on a versioned libstdc++6.
programs_need=$(for program in "$root"/usr/bin/*; do needed "$program"; done)
if grep -q '^libstdc++' <<<"$programs_need"; then
  [[ $depends =~ (^|, )libstdc\+\+6\ \(\>=\ [0-9.]+\) ]] || fail "Depends lacks a versioned libstdc++6: '$depends'"
else
  [[ ! $depends =~ libstdc\+\+ ]] || fail "Depends names the C++ run-time library, which no program needs: '$depends'"
fi
docs=$root/usr/share/doc/talvorik
# The installed README's links and pictures work where it stands, and the
# manual pages it names are installed as man pages.
bash "$source_dir/tests/doc/readme_links_test.sh" "$docs/README.md" ||
  fail "the installed README has links that lead nowhere"
grep -n '\.scd' "$docs/README.md" && fail "the installed README names scdoc sources"
man_named=$(grep -oE '`man [a-z-]+`' "$docs/README.md" | sort -u | tr -d '`' | cut -d' ' -f2)
[[ -n $man_named ]] || fail "the installed README names no manual page"
for page in $man_named; do
  [[ -f $root/usr/share/man/man1/$page.1.gz ]] || fail "the README names man $page, which is not installed"
done
[[ $(wc -l <"$docs/README.md") == $(wc -l <"$source_dir/README.md") ]] ||
  fail "the installed README has not the source README's lines"
cmp "$source_dir/doc/main-menu.png" "$docs/main-menu.png" || fail "installed picture differs"
cmp "$source_dir/doc/main-menu-html.png" "$docs/main-menu-html.png" || fail "installed screenshot differs"
# The copyright file carries the licence text of LICENSE, and the changelog
# names the package's own version.
awk 'found { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } /^License: Expat$/ { found = 1 }' \
  "$docs/copyright" >"$work/licence"
tail -n +5 "$source_dir/LICENSE" | cmp - "$work/licence" ||
  fail "the licence in the copyright file differs from LICENSE"
grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")" "$docs/copyright" ||
  fail "the copyright file lacks the copyright line of LICENSE"
gzip -dc "$docs/changelog.gz" >"$work/changelog"
cmp "$source_dir/packaging/changelog" "$work/changelog" || fail "installed changelog differs"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] ||
  fail "the changelog's latest version is not the package's $version"
diff -r -x .gitkeep "$source_dir/examples" "$docs/examples" || fail "installed examples differ from examples/"
[[ ! -e $docs/examples/screens/.gitkeep ]] || fail "the package ships examples/screens/.gitkeep"
gzip -dc "$root/usr/share/man/man1/talvorik.1.gz" >"$work/talvorik.1"
cmp "$man_page" "$work/talvorik.1" || fail "installed manual page differs from the built one"

# The installed binary on a copy of the installed example, the build tree's
# binary on a copy of the source example: same screens, same run record.
# Level 0 and 255 show fewer and more commands than the example's level 20.
for level in 0 20 255; do
  for side in installed build; do
    dir=$work/run-$level-$side
    if [[ $side == installed ]]; then
      cp -r "$docs/examples" "$dir"
      binary=$installed
    else
      cp -r "$source_dir/examples" "$dir"
      rm -f "$dir/screens/.gitkeep"
      binary=$build_talvorik
    fi
    chmod -R u+w "$dir"
    mkdir -p "$dir/screens"
    status=0
    (cd "$dir" && "$binary" talvorik.cfg "$level") >"$work/out-$level-$side" 2>&1 || status=$?
    ((status == 0)) || fail "$side talvorik exited $status at level $level: $(cat "$work/out-$level-$side")"
    [[ ! -s $work/out-$level-$side ]] || fail "$side talvorik printed: $(cat "$work/out-$level-$side")"
  done
  for name in MAIN FILE MSG; do
    for extension in CLR BBS; do
      screen=screens/$name$level.$extension
      [[ -s $work/run-$level-build/$screen ]] || fail "the build tree's talvorik wrote no $screen"
    done
  done
  [[ -s $work/run-$level-build/TALV1.DAT ]] || fail "the build tree's talvorik wrote no TALV1.DAT"
  diff -r "$work/run-$level-installed" "$work/run-$level-build" ||
    fail "level $level: the installed talvorik's files differ from the build tree's"
  # The installed view shows those screens without writing any.
  (cd "$work/run-$level-installed" && "$root/usr/bin/talvorik-view" --raw talvorik.cfg "$level") >"$work/view-$level" ||
    fail "the installed talvorik-view failed at level $level"
  (cd "$work/run-$level-build/screens" && cat "MAIN$level.CLR" "FILE$level.CLR" "MSG$level.CLR") |
    cmp - "$work/view-$level" || fail "level $level: the installed talvorik-view does not show the written screens"
  # The installed refresh finds them current, and writes the same screens
  # into an empty screen directory.
  (cd "$work/run-$level-installed" && "$root/usr/bin/talvorik-refresh" --check talvorik.cfg) ||
    fail "level $level: the installed talvorik-refresh --check finds screens not current"
  cp -r "$work/run-$level-installed" "$work/refresh-$level"
  rm -f "$work/refresh-$level"/screens/* "$work/refresh-$level/TALV1.DAT"
  (cd "$work/refresh-$level" && "$root/usr/bin/talvorik-refresh" -q talvorik.cfg "$level") ||
    fail "level $level: the installed talvorik-refresh failed"
  diff -r "$work/refresh-$level/screens" "$work/run-$level-build/screens" ||
    fail "level $level: the installed talvorik-refresh writes other screens than talvorik"
  echo "level $level: $(ls "$work/run-$level-build/screens" | wc -l) screens and TALV1.DAT identical"
done

echo "package test passed"
