#!/usr/bin/env bash
# bench.sh [NAME]: builds build-release/ (Release) and runs every benchmark, or only those whose
# program's name holds NAME. Each prints its ratios as "name: median (rounds low to high, n rounds)".
# KVO_BENCH_RUNS=N runs each benchmark N times (default 1). A run of every benchmark rewrites
# bench/results.md with its figures, the commit, the cores and the machine's load, each ratio beside
# its goal from bench/README.md: the figures there are always a run's, never typed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
only=${1:-}
runs=${KVO_BENCH_RUNS:-1}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "KVO_BENCH_RUNS must be a count of runs, 1 or more" >&2; exit 2; }
"$here/scripts/deps.sh"
BUILD_TYPE=Release "$here/scripts/build.sh" "$here/build-release" >/dev/null
# The program, user and temporary folders of the benchmarks: one folder of their own, removed at the end.
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
export KVO_PROGRAM_DIR=$own XDG_DATA_HOME=$own/usuario TMPDIR=$own/tmp
mkdir -p "$TMPDIR"
load() { cut -d' ' -f1 /proc/loadavg; }
started=$(date -u '+%Y-%m-%d %H:%M UTC') load_start=$(load)
echo "== load average $load_start"
figures=$own/figures
: >"$figures"
failed=$own/failed
: >"$failed"
for run in $(seq "$runs"); do
  for b in "$here"/build-release/bench/*/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    [[ $(basename "$b") == *"$only"* ]] || continue
    name=$(basename "$b")
    echo "== $name$([ "$runs" = 1 ] || echo " (run $run of $runs)")"
    set +e
    QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 --benchmark_color=false >"$own/log" 2>&1
    status=$?
    set -e
    # Every figure line goes on the console; the file keeps them, each after its program's name.
    grep -E '^[A-Za-z0-9_./ -]+: [0-9.]+' "$own/log" | grep -v '^Load Average' | tee "$own/one" || true
    sed "s|^|$name |" "$own/one" >>"$figures"
    [ "$status" = 0 ] || { echo "-- $name ended with status $status"; echo "$name" >>"$failed"; }
  done
done
load_end=$(load)
echo "== load average $load_end"
if [ -n "$only" ]; then
  [ ! -s "$failed" ]
  exit
fi

# What the tree was: its commit, and whether anything but the figures differed from it.
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo "?")
if [ -n "$(git -C "$here" status --porcelain -- . ':!bench/results.md' 2>/dev/null)" ]; then
  commit="$commit, with changes not committed"
fi
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$here/build-release/CMakeCache.txt")
compiler="$compiler, $("$compiler" --version 2>/dev/null | head -1 || true)"
out=$here/bench/results.md
tmp=$(mktemp "$here/bench/.results.XXXXXX")
trap 'rm -rf "$own" "$tmp"' EXIT
BENCH_STARTED=$started BENCH_RUNS=$runs BENCH_COMMIT=$commit BENCH_COMPILER=$compiler \
  BENCH_CORES="$(taskset -cp $$ | sed 's/.*: //') ($(nproc) of $(nproc --all))" \
  BENCH_LOAD_START=$load_start BENCH_LOAD_END=$load_end BENCH_FAILED="$(paste -sd, "$failed" | sed 's/,/, /g')" \
  "$here/scripts/bench-results.sh" "$here/bench/README.md" "$figures" >"$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$out"
echo "== figures written to bench/results.md"
[ ! -s "$failed" ]
