#!/bin/bash
# End-to-end check that a pop-up menu takes the keyboard under a window manager
# (openbox), which does not manage it and so never focuses it: a row's pop-up
# menu of zolt-kit-gallery opened by a click holds the keyboard, Escape closes
# it, and the keyboard goes back to the gallery's window.
# Usage: menu_focus_wm.sh GALLERY. Exit 77: no Xvfb or no openbox (skipped).
set -u
gallery=$1
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/gallery_window.sh"

command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed: skipped"; exit 77; }
zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-menu-wm.XXXXXX)
zolt_at_exit "rm -rf '$work'"
setpriv --pdeathsig KILL openbox --sm-disable >"$work/openbox.log" 2>&1 &
zolt_at_exit "kill $!; wait $!"
for ((i = 0; i < 100; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/openbox.log"; exit 1; }
out=$work/out
zolt_launch "$out" "$work/err" "$gallery"
zolt_wait_for "$out" '^gallery: ready$' || zolt_fail "the gallery did not start"
window=$(xdotool search --sync --onlyvisible --name '^Zolt Kit Gallery$' | head -n1)
[ -n "$window" ] || zolt_fail "no gallery window"
# The window manager places the window: clicks go by its content area.
click_in() { xdotool mousemove --sync --window "$window" "$1" "$2" click "${3:-1}"; }
base_windows=$(visible_windows)
wait_windows() {  # until $1 windows more than at the start show
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(visible_windows)" -eq $((base_windows + $1)) ] && return 0
    sleep 0.05
  done
  return 1
}
wait_focus() {  # until the keyboard is with window $1 (or, with !, away from it)
  local i
  for ((i = 0; i < 40; i++)); do
    if [ "$1" == "!" ]; then [ "$(xdotool getwindowfocus)" != "$2" ] && return 0; else
      [ "$(xdotool getwindowfocus)" == "$1" ] && return 0; fi
    sleep 0.05
  done
  return 1
}

click_in 542 44
expect '^gallery: add 1$'
wait_focus "$window" || zolt_fail "the gallery's window does not have the keyboard"
click_in 580 90 3
wait_windows 1 || zolt_fail "no pop-up menu opened"
wait_focus ! "$window" || zolt_fail "the keyboard stayed with the gallery's window while the menu shows"
xdotool key Escape
wait_windows 0 || zolt_fail "Escape did not close the menu"
expect '^gallery: row .* popup closed$'
wait_focus "$window" || zolt_fail "the keyboard did not come back to the gallery's window, but went to $(xdotool getwindowfocus)"
echo "menu focus under a window manager end-to-end test passed"
