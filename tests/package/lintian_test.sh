#!/usr/bin/env bash
# Runs lintian on the package that build_package.sh made, with every tag
# shown, informational and pedantic ones and overrides included. It fails on
# any error or warning that no override covers (an overridden one is shown
# as "O:"), and on the informational and pedantic tags this package must
# never carry: hardening missing from a binary, sections that stripping
# should have removed, a doc/doc path.
#
#   lintian_test.sh LINTIAN WORK_DIR
set -euo pipefail

lintian=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$work/talvorik.deb
[[ -f $deb ]] || fail "no package $deb: package.build did not run"
status=0
"$lintian" --fail-on none --display-info --pedantic --show-overrides \
  "$(readlink -f "$deb")" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
((status == 0)) || fail "lintian failed (exit status $status)"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reported the lines above"; fi
if grep -E '^[IP]: [^ ]+ (hardening-|binary-has-unneeded-section|unstripped-binary|repeated-path-segment)' \
    "$work/lintian.log"; then
  fail "the package lacks hardening or stripping, or has a repeated path"
fi
echo "lintian: no error, no warning"
