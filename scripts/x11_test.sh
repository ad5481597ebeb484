#!/usr/bin/env bash
# Runs one window test program under an X server of its own (Xvfb), so that ctest can run
# window tests side by side: ctest starts each window test through this script (the test
# programs' CROSSCOMPILING_EMULATOR, cmake/Tolvarine.cmake). A suite that wants a window
# manager starts its own on this display. Each run also gets a temporary folder of its own
# (TMPDIR), since tests write pictures there under fixed names; it is kept when the test fails.
set -uo pipefail

# Listing the tests needs no display.
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
# Without Xvfb the tests run on whatever display there is, or skip.
command -v Xvfb >/dev/null && command -v xauth >/dev/null || exec "$@"

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvarine-x11.XXXXXX")
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    # The server can miss a stop that comes as it goes to sleep and then waits for ever (seen
    # once): after five seconds it is killed.
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
}
trap finish EXIT

# Only clients that show the cookie may connect: the display is local, but the machine may be
# shared.
export XAUTHORITY=$work/Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
# The server picks a free display itself and writes its number to fd 3: no two runs can race
# for one. No reset when the last client leaves: a test's next connection would meet the reset.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 200); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$work/display" 2>/dev/null)
if [ -z "$number" ]; then
  echo "x11_test: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"

mkdir -p "$work/tmp"
# The test runs in the background so that a stop from ctest (its time limit) reaches it at once
# and the server goes with it.
DISPLAY=:$number TMPDIR=$work/tmp TOLVARINE_REQUIRE_DISPLAY=1 NO_AT_BRIDGE=1 "$@" &
test=$!
trap 'kill -TERM "$test" 2>/dev/null' TERM INT HUP
status=0
wait "$test" || status=$?
while kill -0 "$test" 2>/dev/null; do
  wait "$test" || status=$?
done
finish
server=
if [ "$status" -eq 0 ]; then
  rm -rf "$work"
else
  echo "x11_test: the test's temporary files are kept in $work/tmp" >&2
fi
exit "$status"
