#!/bin/sh
# Measures a program from outside, as a player runs it: its processor time (all threads, from /proc) and the pictures
# it presents (SDL_RenderPresent, counted by a uprobe) over a few seconds, in an Xvfb of its own.
#   from_outside.sh NAME PROGRAM [ARGUMENTS...]    prints "NAME_cpu_ms" (a picture) and "NAME_fps"
# With ZELVANE_GUEST=1 the program is the game: it starts on a fresh data folder and "Play as guest" is clicked.
set -eu
name=$1; shift
sdl=$(ldconfig -p | awk '/libSDL2-2.0.so.0 /{print $NF; exit}')
perf probe -q -x "$sdl" --add SDL_RenderPresent 2>/dev/null || true

exec 3>&1
display=$(mktemp); data=$(mktemp -d)
Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp 4>"$display" 2>/dev/null &
xvfb=$!
while [ ! -s "$display" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$display") SDL_AUDIODRIVER=dummy
trap 'kill $program $xvfb 2>/dev/null; rm -rf "$display" "$data"' EXIT

if [ "${ZELVANE_GUEST:-}" = 1 ]; then set -- "$@" --data-dir "$data"; fi
"$@" >/dev/null 2>&1 &
program=$!
sleep 5
if [ "${ZELVANE_GUEST:-}" = 1 ]; then
    xdotool mousemove 640 428 click 1  # "Play as guest", in the middle of the login panel
    sleep 6
fi

ticks() { awk '{print $14 + $15}' /proc/$program/stat; }
before=$(ticks)
pictures=$(perf stat -x, -e probe_libSDL2:SDL_RenderPresent -p $program -- sleep 4 2>&1 >/dev/null | awk -F, '{print $1; exit}')
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "$name" "$pictures" "$before" "$after" "$hz" | awk '{print $1 "_cpu_ms", ($4 - $3) * 1000 / $5 / $2; print $1 "_fps", $2 / 4}'
