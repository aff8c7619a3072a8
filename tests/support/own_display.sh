#!/bin/sh
# own_display.sh COMMAND [ARGS...]: runs the command on a virtual X display (Xvfb) of its own, with
# a cookie of its own, and ends the display after it; the command's exit status is this one's.
# The server picks a free display number itself and says which once it takes connections
# (-displayfd). Two "xvfb-run -a" started at once, by any user of the machine, can both pick the
# first number without a lock file: one is then refused by the other's server, or uses it.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/kvo-pantalla-XXXXXX") || exit 1
xvfb=
ends() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap ends EXIT
trap 'exit 143' HUP INT TERM
cookie=$(mcookie) || exit 1
# The server takes every cookie of its file, whatever display the entry names.
: >"$dir/servidor" && : >"$dir/cliente" || exit 1
xauth -q -f "$dir/servidor" add :0 . "$cookie" || exit 1
mkfifo "$dir/numero" || exit 1
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -auth "$dir/servidor" 3>"$dir/numero" 2>"$dir/xvfb.log" &
xvfb=$!
read -r numero <"$dir/numero"
if [ -z "${numero:-}" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
xauth -q -f "$dir/cliente" add ":$numero" . "$cookie" || exit 1
DISPLAY=":$numero" XAUTHORITY="$dir/cliente" "$@"
