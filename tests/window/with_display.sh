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
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
