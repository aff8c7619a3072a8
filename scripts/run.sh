#!/usr/bin/env bash
# Builds the program, creates the demo database when it is missing, and starts the program on it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build" >/dev/null
export KVO_PROGRAM_DIR=${KVO_PROGRAM_DIR:-$here/build/demo}
mkdir -p "$KVO_PROGRAM_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the program under a virtual display, for example:"
  echo "  xvfb-run -a $0"
  exit 1
fi
exec "$here/build/src/main/insertos" "$@"
