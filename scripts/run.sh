#!/usr/bin/env bash
# Builds the program, creates the demo database when it is missing, and starts the program on it.
# KVO_RUN_PROGRAM=comprobantes starts the voucher services' host instead (scripts/run-comprobantes.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${KVO_RUN_PROGRAM:-insertos}
case "$program" in
  insertos) exe="$here/build/src/main/insertos" ;;
  comprobantes) exe="$here/build/src/comprobantes/comprobantes" ;;
  *) echo "Unknown program: $program (insertos or comprobantes)"; exit 1 ;;
esac
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"${KVO_JOBS:-$(nproc)}" --target "$program" insertos-db
export KVO_PROGRAM_DIR=${KVO_PROGRAM_DIR:-$here/build/demo}
mkdir -p "$KVO_PROGRAM_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the program under a virtual display, for example:"
  echo "  xvfb-run -a $0"
  exit 1
fi
db="$KVO_PROGRAM_DIR/demo.db"
[ -f "$db" ] || "$here/build/tools/insertos-db/insertos-db" create "$db" --demo
# The command text the suite's menu program would pass; KVO_COMANDO, or any arguments given, replace
# it. It reaches the program in its environment (KVO_COMANDO), which only its own user can read,
# never in its arguments, which every user of the machine can (ps).
if [ $# -gt 0 ]; then
  export KVO_COMANDO="$*"
fi
export KVO_COMANDO=${KVO_COMANDO:-"@Server=sqlite; @DbName=demo.db; @Usuario=ADMIN; @Password=Admin.2024; @Caja=1;"}
exec "$exe"
