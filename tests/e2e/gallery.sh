#!/bin/bash
# End-to-end check of the interface kit through zolt-kit-gallery under Xvfb: a
# desktop user's clicks, drags, typing, menus, alerts, a drop of two files, a
# pop-up menu and the close box, each answered by one "gallery: ..." line.
# Usage: gallery.sh GALLERY XDND_DROP WM_CLOSE. Leaves gallery.png (the screen at
# the end) in the working directory. Exit 77: no Xvfb (skipped).
set -u
gallery=$1 xdnd=$2 close=$3
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/gallery_window.sh"

# Without any display the gallery says so and ends with status 1.
zolt_expect_no_display "$gallery"

gallery_start "$gallery"
touch "$work/kick.wav" "$work/snare.wav"
# The pixels of a region of the screen (x y width height, content coordinates), as a checksum.
region() {
  zolt_screenshot "$work/region.png" || zolt_fail "no screenshot"
  convert "$work/region.png" -crop "$3x$4+$((80 + $1))+$((80 + $2))" +repage rgb:- | md5sum
}
# The same, once two looks in a row agree (the window has finished drawing).
settled_region() {
  local last now i
  last=$(region "$@")
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    now=$(region "$@")
    [ "$now" == "$last" ] && { echo "$now"; return 0; }
    last=$now
  done
  echo "$now"
}
# Opens a menu by a click at (x, y) and waits for its menu window, once the
# windows of earlier menus and alerts have gone.
open_menu() {
  local i
  for ((i = 0; i < 100 && $(visible_windows) > base_windows; i++)); do sleep 0.05; done
  click "$@"
  for ((i = 0; i < 100; i++)); do
    [ "$(visible_windows)" -gt "$base_windows" ] && { sleep 0.1; return 0; }
    sleep 0.05
  done
  zolt_fail "no menu opened at $1,$2"
}
# Without a window manager nobody gives a window the keyboard: do as the desktop would.
focus() { xdotool windowfocus --sync "$1" || zolt_fail "cannot focus window $1"; }
# Answers the alert titled $1 with the key $2.
answer_alert() {
  local alert
  alert=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n1)
  [ -n "$alert" ] || zolt_fail "no alert titled $1"
  focus "$alert"
  xdotool key "$2"
}

base_windows=$(visible_windows)

# Play: it says so and relabels itself Stop (the next press says Stop), Play All
# greys out meanwhile, and both look as before once stopped.
play_before=$(settled_region 10 30 140 30)
click 44 44
expect '^gallery: clicked Play$'
[ "$(settled_region 10 30 140 30)" != "$play_before" ] || zolt_fail "the transport looks the same while playing"
click 114 44
sleep 0.2
grep -q '^gallery: clicked Play All$' "$out" && zolt_fail "Play All took a click while Play was playing"
click 44 44
expect '^gallery: clicked Stop$'
[ "$(settled_region 10 30 140 30)" == "$play_before" ] || zolt_fail "the transport does not look as before once stopped"

# Tempo slider: a drag of its thumb reports while it moves, then the final value once.
zolt_drag $(at 225 44) $(at 315 44)
expect '^gallery: slider [0-9]+$'
moving=$(grep -c '^gallery: slider-moving ' "$out")
[ "$moving" -ge 2 ] || zolt_fail "the drag reported $moving moves"
last_move=$(grep '^gallery: slider-moving ' "$out" | tail -n1 | cut -d' ' -f3)
final=$(grep '^gallery: slider [0-9]' "$out" | cut -d' ' -f3)
[ "$final" == "$last_move" ] && [ "$final" -gt 120 ] || zolt_fail "the drag ended at $final after moving to $last_move"
[ "$(grep -n '^gallery: slider [0-9]' "$out" | cut -d: -f1)" -gt \
  "$(grep -n '^gallery: slider-moving' "$out" | tail -n1 | cut -d: -f1)" ] || zolt_fail "the final value came before a move"

# Tempo field: a number typed and committed with Return; a word is refused.
focus "$window"
click 410 44
xdotool key ctrl+a type 140
xdotool key Return
expect '^gallery: tempo 140$'
xdotool key ctrl+a type abc
xdotool key Return
expect '^gallery: tempo-refused abc$'

# Keyboard alone: Tab from the field to the slower arrow, space presses it;
# Shift+Tab twice back to the slider, whose Right arrow key raises the tempo.
xdotool key Tab space
expect '^gallery: nudge 130$'
xdotool key shift+Tab shift+Tab Right
expect '^gallery: slider 13[1-9]$'
# The faster arrow by mouse: ten up.
click 490 44
expect '^gallery: nudge 14[1-9]$'

# Window menu: a checkable item marks and unmarks.
open_menu 94 9
click 110 29
expect '^gallery: mark Show grid on$'
open_menu 94 9
click 110 29
expect '^gallery: mark Show grid off$'

# File > About: a one-button alert, closed with Return.
open_menu 17 9
click 40 37
expect '^gallery: menu About$'
answer_alert About Return
expect '^gallery: about closed$'

# Two files dropped at once: one message, two rows.
"$xdnd" $(at 320 170) "$work/kick.wav" "$work/snare.wav" || zolt_fail "the drop failed"
expect '^gallery: dropped 2 kick.wav snare.wav$'
[ "$(grep -c '^gallery: dropped' "$out")" -eq 1 ] || zolt_fail "the drop came as more than one message"
click 187 120
expect '^gallery: row snare.wav mute on$'
click 432 90
expect '^gallery: row kick.wav pad 1 on$'

# A right click on a row opens its pop-up menu; a click chooses an item.
open_menu 580 90 3
click 610 120
expect '^gallery: row kick.wav popup Mute$'

# Add makes a row; Del asks first: Escape keeps it, Return deletes it.
click 542 44
expect '^gallery: add 3$'
click 598 44
answer_alert Delete Escape
expect '^gallery: del kept$'
click 598 44
answer_alert Delete Return
expect '^gallery: del Untitled 1$'

# Ten rows overflow the list: three steps of the scroll bar's down arrow, a row
# each, bring the fourth row (Untitled 3, after kick, snare and Untitled 2) to the top.
for ((i = 2; i <= 9; i++)); do
  click 542 44
  expect "^gallery: add $((i + 1))\$"
done
for ((i = 0; i < 3; i++)); do
  click 644 264
  sleep 0.1
done
sleep 0.2
click 187 90
expect '^gallery: row Untitled 3 mute on$'
# And back up with the up arrow: the first row is on top again.
for ((i = 0; i < 3; i++)); do
  click 644 83
  sleep 0.1
done
sleep 0.2
click 454 90
expect '^gallery: row kick.wav pad 2 on$'

# Remove from a row's pop-up: the rows below move up into its place.
open_menu 580 150 3
click 610 207
expect '^gallery: row Untitled 2 popup Remove$'
expect '^gallery: removed Untitled 2$'
click 187 150
expect '^gallery: row Untitled 3 mute off$'

# Play again for the picture, then the screen as the user sees it.
click 44 44
expect '^gallery: clicked Play$'
sleep 0.3
zolt_screenshot gallery.png || zolt_fail "no screenshot"

"$close" "$window" || zolt_fail "the window did not take the close request"
wait $ZOLT_APP
code=$?
[ $code -eq 0 ] || zolt_fail "the gallery ended with $code"
grep -q '^gallery: quit$' "$out" || zolt_fail "no quit line"
echo "gallery end-to-end test passed"
