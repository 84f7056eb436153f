#!/usr/bin/env bash
# Runs a window test on its own virtual X display with Mesa's software
# OpenGL and SDL's dummy sound, whatever display the machine has: pictures
# then come out the same on every machine, and no test opens a window on a
# developer's screen.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Mesa's drivers and D-Bus keep a few allocations until the process ends
# (loaded and unloaded with the OpenGL context): not ours to free, so the
# sanitizer build's leak check is off in window tests only.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
