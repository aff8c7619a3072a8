#!/usr/bin/env bash
# Builds in release mode and runs every benchmark; each prints its ratios as lines
# "name: ratio (rounds low to high, n rounds)" (bench/README.md).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
BUILD_TYPE=Release "$here/scripts/build.sh" "$here/build-release" >/dev/null
# The program, user and temporary folders of the benchmarks: one folder of their own, removed at the end.
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
export KVO_PROGRAM_DIR=$own XDG_DATA_HOME=$own/usuario TMPDIR=$own/tmp
mkdir -p "$TMPDIR"
echo "== load average$(uptime | sed "s/.*load average//")"
for b in "$here"/build-release/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 --benchmark_color=false 2>&1 | grep -E '^[A-Za-z0-9_./ -]+: [0-9.]+' || true
done
