#!/usr/bin/env bash
# Runs a window test on its own virtual X display with Mesa's software
# OpenGL and SDL's dummy sound, whatever display the machine has: pictures
# then come out the same on every machine, and no test opens a window on a
# developer's screen.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Under the sanitizers: allocations of the system libraries, not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$(readlink -f "$0")")/lsan.supp:fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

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
