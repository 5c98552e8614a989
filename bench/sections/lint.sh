# talvorik-lint beside talvorik on the same boards. Without a level the lint
# shows every menu's screen of every band of levels on the terminal
# emulator and judges it; with one, the screens of that level. Its cost is
# given as a ratio to a talvorik run, and, with --lint-compare, to another
# lint binary (an earlier build) in the same rounds.

lint_run() {  # lint_run LABEL DIR PREPARE
  local label=$1 dir=$2 prepare=$3 csv=$work/lint.csv
  local items=("talvorik|$prepare|$tool talvorik.cfg 20"
               "bands|true|$lint talvorik.cfg" "level|true|$lint talvorik.cfg 20")
  [[ -z $lint_compare ]] ||
    items+=("earlier-bands|true|$lint_compare talvorik.cfg"
            "earlier-level|true|$lint_compare talvorik.cfg 20")
  (cd "$dir" && compared "$csv" "$full_runs" "${items[@]}")
  local t_run t r form earlier
  t_run=$(median "$csv" talvorik)
  echo "  $label"
  printf '    %-32s %s\n' "talvorik" "$(ms "$t_run")"
  for form in bands level; do
    t=$(median "$csv" "$form")
    local shown="talvorik-lint (every band)"
    [[ $form == level ]] && shown="talvorik-lint at level 20"
    printf '    %-32s %s  %sx talvorik' "$shown" "$(ms "$t")" "$(ratio "$t" "$t_run")"
    if [[ -n $lint_compare ]]; then
      earlier=$(median "$csv" "earlier-$form")
      r=$(ratio "$t" "$earlier")
      printf '  %sx the earlier lint (%s)' "$r" "$(ms "$earlier")"
    fi
    printf '\n'
  done
}
echo
echo "talvorik-lint beside talvorik (median wall time, $rounds rounds of $full_runs runs)"
[[ -n $lint_compare ]] && echo "earlier lint: $lint_compare"
lint_run "example" "$work/example" "$fresh_example"
lint_run "3 menus x 200 entries" "$work/big" true
lint_run "3 menus x 200 entries of 200 levels" "$work/bands" true
