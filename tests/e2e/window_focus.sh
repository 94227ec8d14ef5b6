#!/bin/bash
# End-to-end check that the keyboard comes back to a window after one of its
# menus or alerts closes, under a bare X server where no window manager hands
# it back: a menu of zolt-kit-gallery opened by a click and closed with Escape,
# then typing into the gallery's tempo field reaches it. Nothing here focuses a
# window by hand. Usage: window_focus.sh GALLERY. Exit 77: no Xvfb (skipped).
set -u
gallery=$1
. "$(dirname "$0")/xvfb.sh"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-focus.XXXXXX)
zolt_at_exit "rm -rf '$work'"
out=$work/out
zolt_launch "$out" "$work/err" "$gallery"
zolt_wait_for "$out" '^gallery: ready$' || zolt_fail "the gallery did not start"
window=$(xdotool search --sync --onlyvisible --name '^Zolt Kit Gallery$' | head -n1)
[ -n "$window" ] || zolt_fail "no gallery window"

# The gallery's content area starts at (80, 80) on the screen; points below are in it.
at() { echo $((80 + $1)) $((80 + $2)); }
click() { zolt_click $(at "$1" "$2") "${3:-1}"; }
expect() { zolt_wait_for "$out" "$1" 10 >/dev/null || zolt_fail "no line matching /$1/"; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
base_windows=$(visible_windows)
wait_windows() {  # until $1 windows more than at the start show
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(visible_windows)" -eq $((base_windows + $1)) ] && return 0
    sleep 0.05
  done
  return 1
}

# A row for the pop-up menu below.
click 542 44
expect '^gallery: add 1$'

# Each menu of the bar, and a row's pop-up menu: opened by a click, closed
# with Escape, and then a tempo typed into the field and committed with Return.
tempo=120
type_tempo() {
  tempo=$((tempo + 5))
  click 410 44
  sleep 0.2
  xdotool key ctrl+a type "$tempo"
  xdotool key Return
  expect "^gallery: tempo $tempo\$"
}
for menu in "17 9 1" "94 9 1" "580 90 3"; do
  set -- $menu
  click "$1" "$2" "$3"
  wait_windows 1 || zolt_fail "no menu opened at $1,$2"
  sleep 0.2
  xdotool key Escape
  wait_windows 0 || zolt_fail "Escape did not close the menu opened at $1,$2"
  type_tempo
done

# The same after an alert: Del asks first, Escape keeps the row.
click 598 44
wait_windows 1 || zolt_fail "Del asked nothing"
sleep 0.2
xdotool key Escape
expect '^gallery: del kept$'
wait_windows 0 || zolt_fail "Escape did not close the alert"
type_tempo
echo "window focus end-to-end test passed"
