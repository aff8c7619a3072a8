#!/usr/bin/env bash
# Starts the voucher services' host on the demo database, as run.sh starts the Insert program
# (the same build, demo database and program folder; KVO_COMANDO or arguments replace the command text).
set -euo pipefail
KVO_RUN_PROGRAM=comprobantes exec "$(dirname "$0")/run.sh" "$@"
