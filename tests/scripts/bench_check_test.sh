#!/usr/bin/env bash
# bench_check_test.sh BENCH_CHECK: CI's run of the benchmarks passes a tree whose benchmarks end well
# and print their ratios, and fails one with a benchmark that exits non-zero, prints no ratio line,
# prints a ratio of 0 (a side that did not run) or ran more rounds than one (a measuring run's count).
# With REAL_BENCHMARK, that benchmark passes it in the users' regional settings too, whose decimal
# comma the program takes up.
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
good='echo "x_bien: 1.10 (rounds 1.00 to 1.20, 1 rounds)"'
bench bien "$good"
"$check" "$own" >/dev/null || { echo "a tree of good benchmarks failed"; exit 1; }
failed=0
for bad in "$good; exit 1" 'echo "no ratio here"' \
           'echo "x_uno: 0.00 (rounds 0.00 to 0.00, 0 rounds)"; echo "x_dos: 1.00 (rounds 1.00 to 1.00, 1 rounds)"' \
           "$good; echo \"x_siete: 1.00 (rounds 0.90 to 1.10, 7 rounds)\"" \
           'echo "x_diez: 1.00 (rounds 0.90 to 1.10, 10 rounds)"'; do
  bench mal "$bad"
  if "$check" "$own" >/dev/null; then
    echo "passed a benchmark that should fail it: $bad"
    failed=1
  fi
done
if [ -n "$real" ]; then
  rm -rf "$own/bench"
  mkdir -p "$own/bench/x"
  ln -s "$real" "$own/bench/x/bench_real"
  LC_ALL=es_AR.UTF-8 "$check" "$own" >"$own/real.log" 2>&1 || {
    echo "a real benchmark failed in es_AR.UTF-8:"; cat "$own/real.log"; failed=1; }
fi
exit $failed
