#!/bin/bash
# End-to-end check of the SDL display under Xvfb: a real window takes a click
# (xdotool), one drop of two files (our XDND source), a resize and a close request
# through the window-manager protocol, and shows its view colour on screen.
# Usage: window_smoke.sh SMOKE_APP XDND_DROP WM_CLOSE. Exit 77: no Xvfb (skipped).
set -u
smoke=$1 xdnd=$2 close=$3
. "$(dirname "$0")/xvfb.sh"

# Without any display the program says why and ends with status 1.
zolt_expect_no_display "$smoke"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-smoke.XXXXXX)
zolt_at_exit "rm -rf '$work'"
touch "$work/kick.wav" "$work/snare.wav"
out=$work/out
zolt_launch "$out" "$work/err" "$smoke"
app=$ZOLT_APP
zolt_wait_for "$out" '^ready$' || exit 1
window=$(xdotool search --sync --onlyvisible --name '^ZoltSmoke$' | head -n1)
[ -n "$window" ] || { echo "no window"; exit 1; }

# The window's content starts at (100, 100) on screen.
zolt_click 150 160
zolt_wait_for "$out" '^down 50,60 buttons 1$' || exit 1
zolt_drag 120 120 200 150
zolt_wait_for "$out" '^up 100,50$' || exit 1
grep -q '^down 20,20 buttons 1$' "$out" || { echo "the drag did not start at its press point"; cat "$out"; exit 1; }

"$xdnd" 220 180 "$work/kick.wav" "$work/snare.wav" || { echo "drop failed"; exit 1; }
zolt_wait_for "$out" '^drop 2 kick.wav snare.wav at 220,180$' || exit 1
[ "$(grep -c '^drop' "$out")" -eq 1 ] || { echo "the drop came as more than one message"; cat "$out"; exit 1; }

zolt_screenshot "$work/shot.png" || exit 1
pixel=$(convert "$work/shot.png" -format '%[pixel:p{300,250}]' info:)
case "$pixel" in
  "srgb(10,120,200)" | "rgb(10,120,200)") ;;
  *) echo "the window shows $pixel instead of its view colour"; exit 1 ;;
esac

# Grown, the window shows its view (which follows all sides) in the new area too,
# where SDL had to make the window's surface anew.
xdotool windowsize --sync "$window" 500 400 || exit 1
for ((i = 0; i < 40; i++)); do
  zolt_screenshot "$work/grown.png" || exit 1
  pixel=$(convert "$work/grown.png" -format '%[pixel:p{550,450}]' info:)
  case "$pixel" in
    "srgb(10,120,200)" | "rgb(10,120,200)") break ;;
  esac
  sleep 0.05
done
case "$pixel" in
  "srgb(10,120,200)" | "rgb(10,120,200)") ;;
  *) echo "the grown window shows $pixel in its new area instead of its view colour"; exit 1 ;;
esac

"$close" "$window" || exit 1
wait $app
code=$?
[ $code -eq 0 ] || { echo "the program ended with $code"; cat "$work/err"; exit 1; }
grep -q '^quit$' "$out" || { echo "no quit line"; exit 1; }
echo "window smoke test passed"
