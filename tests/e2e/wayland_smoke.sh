#!/bin/bash
# End-to-end check of the SDL display on Wayland: a compositor nested in an Xvfb
# of the test's own, and a program of ours started as in a Wayland session (no
# DISPLAY, only WAYLAND_DISPLAY), which shows its window's view colour through
# SDL's window surface and ends with status 0 on SIGTERM. Usage:
# wayland_smoke.sh SMOKE_APP. Exit 77: no Xvfb or no weston (skipped).
set -u
smoke=$1
. "$(dirname "$0")/xvfb.sh"

command -v weston >/dev/null 2>&1 || { echo "weston is not installed: skipped"; exit 77; }
zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-wayland.XXXXXX)
zolt_at_exit "rm -rf '$work'"
runtime=$work/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=zolt-test --width=1000 --height=700 \
  >"$work/weston.log" 2>&1 &
compositor=$!
zolt_at_exit "kill $compositor"
for ((i = 0; i < 100; i++)); do
  [ -S "$runtime/zolt-test" ] && break
  sleep 0.05
done
[ -S "$runtime/zolt-test" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

out=$work/out
# On Wayland SDL draws through Mesa's GL drivers, which it unloads before the leak report can
# name what they keep; the X11 tests check the same program for leaks.
ZOLT_LEAK_CHECK=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=zolt-test zolt_launch "$out" "$work/err" env -u DISPLAY "$smoke"
zolt_wait_for "$out" '^ready$' || zolt_fail "the program did not start on Wayland"

# The compositor places the window where it likes: count the view's pixels on the
# whole screen (its 300 x 200 view, less what the compositor's frame may cover).
view_pixels() {
  zolt_screenshot "$work/shot.png" || zolt_fail "no screenshot"
  convert "$work/shot.png" -fill black +opaque 'rgb(10,120,200)' -fill white -opaque 'rgb(10,120,200)' \
    -format '%[fx:round(mean*w*h)]' info:
}
for ((i = 0; i < 40; i++)); do
  shown=$(view_pixels)
  [ "$shown" -ge 50000 ] && break
  sleep 0.1
done
[ "$shown" -ge 50000 ] || zolt_fail "the window shows $shown pixels of its view colour, not its view"

zolt_signal_ends_cleanly TERM
grep -q '^quit$' "$out" || zolt_fail "no quit line"
echo "wayland smoke test passed"
