#!/usr/bin/env bash
# Builds the test tree and runs every test: clang with AddressSanitizer and UBSan, which the tests
# run under, the fuzz targets beside them and the benchmarks, which CI runs briefly (scripts/bench-check.sh;
# their measuring run is scripts/bench.sh).
# test.sh [--build-only] [cmake options...]: the options go to the tree's configuration (CI's own);
# --build-only leaves the tests to the caller (CI runs them under a faked date and a locale).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
run_tests=1
if [ "${1:-}" = "--build-only" ]; then
  run_tests=0
  shift
fi
"$here/scripts/deps.sh"
# -O1 and line tables only: the sanitizers' usual build; their tests run about twice as fast as at -O0
# and the tree links faster, while every report still names its file and line.
CC=clang CXX=clang++ BUILD_TYPE=Debug "$here/scripts/build.sh" "$here/build-asan" \
  -DKVO_SANITIZE=ON -DKVO_FUZZ=ON -DKVO_BENCH=ON \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" "$@"
[ "$run_tests" -eq 1 ] || exit 0
cd "$here/build-asan"
ctest --output-on-failure -j"${KVO_JOBS:-$(nproc)}"
