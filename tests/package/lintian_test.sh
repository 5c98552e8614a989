#!/usr/bin/env bash
# Runs lintian on the package that build_package.sh made, with every tag
# shown, informational and pedantic ones and overrides included. It fails on
# any error or warning that no override covers (an overridden one is shown
# as "O:"), and on the informational and pedantic tags this package must
# never carry: hardening missing from a binary, sections that stripping
# should have removed, a doc/doc path. A build without hardening flags (the
# sanitizer build) is not checked for hardening.
#
#   lintian_test.sh LINTIAN WORK_DIR hardened|not-hardened
set -euo pipefail

lintian=$1
work=$2
hardened=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$work/talvorik.deb
[[ -f $deb ]] || fail "no package $deb: package.build did not run"
status=0
"$lintian" --fail-on none --display-info --pedantic --show-overrides \
  "$(readlink -f "$deb")" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
((status == 0)) || fail "lintian failed (exit status $status)"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reported the lines above"; fi
never='binary-has-unneeded-section|unstripped-binary|repeated-path-segment'
[[ $hardened == not-hardened ]] || never+='|hardening-'
if grep -E "^[IP]: [^ ]+ ($never)" "$work/lintian.log"; then
  fail "the package lacks hardening or stripping, or has a repeated path"
fi
echo "lintian: no error, no warning"
