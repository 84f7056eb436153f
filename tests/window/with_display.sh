#!/usr/bin/env bash
# Runs a window test on its own virtual X display with Mesa's software
# OpenGL and SDL's dummy sound, whatever display the machine has: pictures
# then come out the same on every machine, and no test opens a window on a
# developer's screen.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Under the sanitizers the leak check is off for window tests only: Mesa's
# driver and SDL's D-Bus connection keep allocations until the process ends,
# from a driver that is unloaded before the check runs (so they cannot be
# told apart by name), and unwinding each allocation slowly enough to name
# them deadlocks inside Mesa's shader compiler. The rest of the suite keeps
# the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

scratch="$(mktemp -d)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$scratch}"
# Xvfb picks a free display itself and says which: tests started side by
# side never share (and then lose) one another's display, as they could when
# each guessed a free number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do
  [ -s "$scratch/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$scratch/display" ]; then
  echo "the virtual display did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"
"$@"
