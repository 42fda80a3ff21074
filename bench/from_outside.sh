#!/bin/sh
# Measures a program from outside, as a player runs it: its processor time (all threads, from /proc) and the pictures
# that it presents over 4 s, in an Xvfb of its own. The pictures are counted by zelvane-present-count.so, built beside
# the program, which is loaded into it. Needs no root, and leaves nothing behind.
#   from_outside.sh NAME PROGRAM [ARGUMENTS...]    prints "NAME_cpu_ms" (a picture) and "NAME_fps"
# With ZELVANE_GUEST=1 the program is the game, on a fresh data folder: once its log says that the login screen is
# open, "Play as guest" is clicked, and once it says that home is open, home is measured. Where the log does not say
# so in time, or a screen opens or closes while it is measured, it fails and prints no figure.
set -eu
name=$1
shift
counter=$(cd "$(dirname "$1")" && pwd)/zelvane-present-count.so
work=$(mktemp -d)
program='' xvfb=''
trap 'kill $program $xvfb 2>/dev/null || true; wait; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT PIPE TERM

fail() {
    echo "from_outside.sh: $name: $*" >&2
    exit 1
}
# Waits, a tenth of a second at a time, while the command fails.
within() {
    tenths=$(($1 * 10)); shift
    until "$@"; do
        [ $tenths -gt 0 ] || return 1
        tenths=$((tenths - 1))
        sleep 0.1
    done
}
running() { kill -0 "$program" 2>/dev/null; }
# Whether the program's log has a line, or the program has ended (which the caller then reports).
logged() { grep -qF -- "$1" "$work/log" || ! running; }
await() {
    within "$2" logged "$1" || fail "its log did not say \"$1\" within $2 s"
    running || fail "it ended before its log said \"$1\""
}
pictures() { od -An -t u8 -N 8 "$work/pictures" 2>/dev/null | tr -d ' ' || true; }
presented() { [ -n "$(pictures)" ] && [ "$(pictures)" -gt 0 ]; }
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
views() { grep -c -e '] Opening ' -e '] Closing ' "$work/log" || true; }

[ -f "$counter" ] || fail "no $counter: build zelvane-bench first"
Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb=$!
within 10 test -s "$work/display" || fail "Xvfb did not start within 10 s"
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy

if [ "${ZELVANE_GUEST:-}" = 1 ]; then set -- "$@" --data-dir "$work/data"; fi
ZELVANE_PRESENT_COUNT="$work/pictures" LD_PRELOAD="$counter" "$@" >/dev/null 2>"$work/log" &
program=$!
within 30 presented || fail "it presented no picture within 30 s"
if [ "${ZELVANE_GUEST:-}" = 1 ]; then
    await "Opening UILogInView" 30
    sleep 1                            # the login panel's own entrance
    xdotool mousemove 640 428 click 1  # "Play as guest", in the middle of the login panel
    await "Opening UIMainView" 30
fi
sleep 3  # a first start, or home's first pictures and entrance

views_before=$(views) pictures_before=$(pictures) ticks_before=$(ticks)
sleep 4
views_after=$(views) pictures_after=$(pictures) ticks_after=$(ticks)
running || fail "it ended while it was measured"
[ "$views_before" = "$views_after" ] || fail "a screen opened or closed while it was measured"
pictures=$((pictures_after - pictures_before))
[ $pictures -gt 0 ] || fail "it presented no picture while it was measured"
echo "$name $pictures $ticks_before $ticks_after $(getconf CLK_TCK)" |
    awk '{print $1 "_cpu_ms", ($4 - $3) * 1000 / $5 / $2; print $1 "_fps", $2 / 4}'
