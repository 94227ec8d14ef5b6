#!/bin/bash
# End-to-end check that the keyboard comes back to a window after one of its
# menus or alerts closes, under a bare X server where no window manager hands
# it back: a menu of zolt-kit-gallery opened by a click and closed with Escape,
# then typing into the gallery's tempo field reaches it. Nothing here focuses a
# window by hand. Usage: window_focus.sh GALLERY. Exit 77: no Xvfb (skipped).
set -u
gallery=$1
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/gallery_window.sh"

gallery_start "$gallery"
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
