#!/usr/bin/env bash
# own_display_test.sh OWN_DISPLAY: programs started at once on displays of their own each reach
# their own server with their own cookie, and never share a display; the command's exit status is
# the script's, and its server ends with it.
set -u
own_display=${1:?own_display_test.sh OWN_DISPLAY}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for i in $(seq 1 12); do
  timeout 60 "$own_display" sh -c 'xkbcomp -w 0 "$DISPLAY" - >/dev/null && echo "$DISPLAY"; sleep 1' >"$out/$i" 2>&1 &
done
wait
reached=$(cat "$out"/* | grep -c '^:[0-9][0-9]*$')
distinct=$(cat "$out"/* | grep '^:[0-9][0-9]*$' | sort -u | wc -l)
if [ "$reached" -ne 12 ] || [ "$distinct" -ne 12 ]; then
  echo "of 12 programs started at once, $reached reached a display and $distinct displays were told apart:"
  cat "$out"/*
  failed=1
fi
# The server's process: the one Xvfb the script started beside the command.
timeout 60 "$own_display" sh -c 'ps -o pid=,comm= --ppid "$PPID" | awk '"'"'$2 == "Xvfb" {print $1}'"'"'; exit 3' \
  >"$out/estado"
status=$?
if [ "$status" -ne 3 ]; then
  echo "the command's exit status 3 came back as $status"
  failed=1
fi
server=$(head -n 1 "$out/estado")
if [ -z "$server" ] || kill -0 "$server" 2>/dev/null; then
  echo "the display's server (process '$server') outlived the command"
  failed=1
fi
exit $failed
