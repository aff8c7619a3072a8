#!/usr/bin/env bash
# bench-check.sh TREE: runs every benchmark built in TREE once at a small size (KVO_BENCH_SMALL=1),
# as many at a time as there are cores, each in a program folder of its own. A benchmark fails when
# it exits non-zero (a stop, an assertion, a sanitizer's report, five minutes gone), prints no
# "name: ratio" line with a ratio above 0, or runs more than one round (a measuring run's count, which
# would make CI slow). The ratios of such a run mean nothing and are not judged. The run fails too when a
# ratio printed has no row with its goal in bench/README.md's table, or a row there names no ratio printed.
set -uo pipefail
tree=${1:?bench-check.sh TREE}
tree=$(cd "$tree" && pwd)
# The table of ratios and goals (KVO_BENCH_TABLE names another, for the script's own test).
readme=${KVO_BENCH_TABLE:-$(cd "$(dirname "$0")/.." && pwd)/bench/README.md}
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
export KVO_BENCH_SMALL=1 QT_QPA_PLATFORM=offscreen OWN=$own
# A count of rounds set for measuring would fail the one-round check below.
unset KVO_BENCH_ROUNDS
# The sanitizers' settings of the tests (a benchmark hands its connection over at exit on purpose).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
check_one() {
  local b=$1 name dir log ratio='^[A-Za-z0-9_./-]+: [0-9.]+ \(rounds'
  name=$(basename "$b")
  dir=$OWN/$name
  log=$dir.log
  mkdir -p "$dir/usuario" "$dir/tmp"
  if KVO_PROGRAM_DIR=$dir XDG_DATA_HOME=$dir/usuario TMPDIR=$dir/tmp timeout 300 "$b" --benchmark_color=false \
       >"$log" 2>&1 \
     && grep -Eq "$ratio" "$log" && ! grep -Eq '^[A-Za-z0-9_./-]+: 0\.00 \(rounds' "$log" \
     && ! grep -Eq "$ratio"'.*, ([02-9]|[1-9][0-9]+) rounds\)' "$log"; then
    echo "-- $name: $(grep -Ec "$ratio" "$log") ratio line(s)"
  else
    echo "-- $name: FAILED"; tail -30 "$log"; return 1
  fi
}
export -f check_one
benches=()
for b in "$tree"/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] && benches+=("$b")
done
[ ${#benches[@]} -gt 0 ] || { echo "no benchmarks built in $tree"; exit 1; }
status=0
printf '%s\n' "${benches[@]}" | xargs -P "${KVO_JOBS:-$(nproc)}" -I{} bash -c 'check_one "$1"' _ {} || status=1
# The README's table is the one list of ratios and their goals (scripts/bench.sh reads the goals there).
printed=$(cat "$own"/*.log | grep -Eo '^[A-Za-z0-9_./-]+: [0-9.]+ \(rounds' | cut -d: -f1 | sort -u)
listed=$(awk -F'|' '/^\| `[A-Za-z0-9_.\/-]+` \|/ { n = $2; gsub(/[ `]/, "", n); g = $(NF - 1); gsub(/ /, "", g)
                                          if (g ~ /^[0-9]+(\.[0-9]+)?$/) print n }' "$readme" | sort -u)
missing=$(comm -23 <(echo "$printed") <(echo "$listed"))
stale=$(comm -13 <(echo "$printed") <(echo "$listed"))
[ -z "$missing" ] || { echo "-- ratios without a row and goal in $readme:" $missing; status=1; }
[ -z "$stale" ] || { echo "-- rows of $readme that no benchmark printed:" $stale; status=1; }
exit $status
