#!/usr/bin/env bash
# bench_results_test.sh BENCH_RESULTS: the figures file of a run gives each ratio the median of its
# runs, the lowest and highest round over them, and its goal from the table; a ratio above its goal, one
# the table lacks and one of the table that no run printed are each counted as not within the goal. In
# the users' regional settings too, whose decimal comma the figures never take.
set -u
results=${1:?bench_results_test.sh BENCH_RESULTS}
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
cat >"$own/table.md" <<'T'
| ratio | what | size | goal |
|---|---|---|---|
| `x_dentro` | a stand-in | 1 | 1.2 |
| `x_justo` | a stand-in | 1 | 1.1 |
| `x_fuera` | a stand-in | 1 | 1.2 |
| `x_caido` | a stand-in | 1 | 1.2 |
T
cat >"$own/figures" <<'F'
bench_x x_dentro: 1.30 (rounds 1.02 to 1.40, 15 rounds)
bench_x x_justo: 1.10 (rounds 1.00 to 1.20, 15 rounds)
bench_x x_fuera: 1.21 (rounds 1.10 to 1.30, 15 rounds)
bench_x x_suelto: 0.90 (rounds 0.80 to 1.00, 15 rounds)
bench_x memoria_kib: 100
bench_x x_dentro: 1.10 (rounds 0.95 to 1.25, 15 rounds)
bench_x x_justo: 1.12 (rounds 1.05 to 1.15, 15 rounds)
bench_x x_fuera: 1.25 (rounds 1.20 to 1.33, 15 rounds)
bench_x x_suelto: 0.92 (rounds 0.85 to 0.99, 15 rounds)
bench_x memoria_kib: 120
bench_x x_dentro: 1.15 (rounds 1.01 to 1.22, 15 rounds)
F
BENCH_STARTED=hoy BENCH_RUNS=3 BENCH_COMMIT=abc BENCH_FAILED=bench_y LC_ALL=es_AR.UTF-8 \
  "$results" "$own/table.md" "$own/figures" >"$own/results.md" || { echo "the figures were not written"; exit 1; }
failed=0
expect() {
  grep -qxF -- "$1" "$own/results.md" || { echo "missing: $1"; failed=1; }
}
expect '| `x_dentro` | 1.2 | 1.15 | 1.30, 1.10, 1.15 | 0.95 | 1.40 | 45 | yes |'
expect '| `x_justo` | 1.1 | 1.11 | 1.10, 1.12 | 1.00 | 1.20 | 30 | no |'
expect '| `x_fuera` | 1.2 | 1.23 | 1.21, 1.25 | 1.10 | 1.33 | 30 | no |'
expect '| `x_suelto` | none | 0.91 | 0.90, 0.92 | 0.80 | 1.00 | 30 | no goal |'
expect '| `x_caido` | 1.2 | none | none | | | 0 | no figure |'
expect '4 ratio(s) not within the goal.'
expect 'Ended with an error, their figures missing or partial: bench_y.'
expect '- bench_x: memoria_kib: 100'
expect '- Run: hoy, 3 run(s) of each benchmark, commit abc'
grep -q 'memoria_kib: 120' "$own/results.md" && { echo "a second run's other figure listed again"; failed=1; }
# A median at its goal is within it.
printf 'bench_x x_justo: 1.10 (rounds 1.00 to 1.20, 15 rounds)\n' >"$own/figures"
grep -v 'x_dentro\|x_fuera\|x_caido' "$own/table.md" >"$own/one.md"
"$results" "$own/one.md" "$own/figures" >"$own/results.md"
expect '| `x_justo` | 1.1 | 1.10 | 1.10 | 1.00 | 1.20 | 15 | yes |'
expect 'Every ratio within its goal.'
[ $failed = 0 ] || cat "$own/results.md"
exit $failed
