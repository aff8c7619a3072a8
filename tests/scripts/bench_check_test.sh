#!/usr/bin/env bash
# bench_check_test.sh BENCH_CHECK: CI's run of the benchmarks passes a tree whose benchmarks end well
# and print their ratios, and fails one with a benchmark that exits non-zero, prints no ratio line,
# prints a ratio of 0 (a side that did not run), ran more rounds than one (a measuring run's count),
# or prints a ratio the table of goals lacks, or when the table has a row no benchmark printed.
# With REAL_BENCHMARK, that benchmark passes it in the users' regional settings too, whose decimal
# comma the program takes up, against its own row of bench/README.md.
set -u
check=${1:?bench_check_test.sh BENCH_CHECK [REAL_BENCHMARK]}
real=${2:-}
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
bench() {   # bench NAME SCRIPT: a stand-in benchmark in the tree's folder x
  mkdir -p "$own/bench/x"
  printf '#!/bin/sh\n%s\n' "$2" >"$own/bench/x/bench_$1"
  chmod +x "$own/bench/x/bench_$1"
}
table() {   # table RATIO...: a table of goals with a row for each
  { echo '| ratio | what | size | goal |'; echo '|---|---|---|---|'
    for r in "$@"; do echo "| \`$r\` | a stand-in | 1 | 1.2 |"; done; } >"$own/table.md"
}
export KVO_BENCH_TABLE=$own/table.md
good='echo "x_bien: 1.10 (rounds 1.00 to 1.20, 1 rounds)"'
bench bien "$good"
table x_bien x_mal
bench mal 'echo "x_mal: 1.00 (rounds 1.00 to 1.00, 1 rounds)"'
"$check" "$own" >/dev/null || { echo "a tree of good benchmarks failed"; exit 1; }
failed=0
# Each case with the table of what it prints, so that only its own fault can fail it.
while IFS='#' read -r rows bad; do
  bench mal "$bad"
  table $rows
  if "$check" "$own" >/dev/null; then
    echo "passed a benchmark that should fail it: $bad"
    failed=1
  fi
done <<EOF2
x_bien#$good; exit 1
x_bien#echo "no ratio here"
x_bien x_uno x_dos#echo "x_uno: 0.00 (rounds 0.00 to 0.00, 0 rounds)"; echo "x_dos: 1.00 (rounds 1.00 to 1.00, 1 rounds)"
x_bien x_siete#$good; echo "x_siete: 1.00 (rounds 0.90 to 1.10, 7 rounds)"
x_bien x_diez#echo "x_diez: 1.00 (rounds 0.90 to 1.10, 10 rounds)"
EOF2
# The table and the ratios printed must agree both ways; a goal is a number.
bench mal 'echo "x_mal: 1.00 (rounds 1.00 to 1.00, 1 rounds)"'
for rows in "x_bien" "x_bien x_mal x_viejo" "x_bien x_mal|x"; do
  table ${rows%|*}
  [[ $rows == *'|x' ]] && sed -i 's/| 1.2 |$/| x |/' "$own/table.md"
  if "$check" "$own" >/dev/null; then
    echo "passed a table that should fail it: $rows"
    failed=1
  fi
done
if [ -n "$real" ]; then
  rm -rf "$own/bench"
  mkdir -p "$own/bench/x"
  ln -s "$real" "$own/bench/x/bench_real"
  { echo '| ratio | what | size | goal |'; echo '|---|---|---|---|'
    grep '^| `totals_' "$(dirname "$check")/../bench/README.md"; } >"$own/table.md"
  LC_ALL=es_AR.UTF-8 "$check" "$own" >"$own/real.log" 2>&1 || {
    echo "a real benchmark failed in es_AR.UTF-8:"; cat "$own/real.log"; failed=1; }
fi
exit $failed
