#!/bin/bash
# End-to-end check of the real zolt under Xvfb: its three windows where they belong with its icon, the
# main window's screen compared at fixed points with its layout, a second start bringing
# the running one to the front and ending with status 0, an auxiliary window's close box
# only hiding it, and the main window's close box ending the program with status 0 while
# it plays. Usage: zolt_shell.sh ZOLT WM_CLOSE GALLERY. Exit 77: no Xvfb (skipped).
set -u
zolt=$1 close=$2 gallery=$3
. "$(dirname "$0")/xvfb.sh"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-shell.XXXXXX)
zolt_at_exit "rm -rf '$work'"
shot=$work/shot.png

# Started as a user starts it, one instance per executable, with its leaks checked.
as_user=("${ZOLT_LEAK_CHECK[@]}")
ZOLT_OUT=$work/out ZOLT_ERR=$work/err
"${as_user[@]}" "$zolt" >"$ZOLT_OUT" 2>"$ZOLT_ERR" &
app=$!
zolt_at_exit "zolt_end $app"

window_named() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
main=$(window_named Zolt)
[ -n "$main" ] || zolt_fail "no main window"
scope=$(window_named 'Scopio 0.2')
[ -n "$scope" ] || zolt_fail "no oscilloscope window"
# (--all: windows of this process that have a name, not those that meet either condition.)
visible_of_zolt() { xdotool search --all --onlyvisible --pid "$app" --name '.' 2>/dev/null | wc -l; }
for ((i = 0; i < 100 && $(visible_of_zolt) < 3; i++)); do sleep 0.05; done
[ "$(visible_of_zolt)" -eq 3 ] || zolt_fail "zolt shows $(visible_of_zolt) windows, not 3"

# Each of the three carries the program's icon.
for w in $(xdotool search --all --onlyvisible --pid "$app" --name '.'); do
  xprop -id "$w" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || zolt_fail "$(xdotool getwindowname "$w") has no icon"
done

geometry=$(xdotool getwindowgeometry "$main" | tr -s ' \n' ' ')
case "$geometry" in
  *"Position: 20,20 "*"Geometry: 661x181 "*) ;;
  *) zolt_fail "the main window is at $geometry" ;;
esac

# The menu bar's height plus one, in the platform's font: the toolbar starts there.
mb=19
# Checksum of a region (window coordinates x y width height).
region() { convert "$shot" -crop "$3x$4+$((20 + $1))+$((20 + $2))" +repage rgb:- | md5sum; }
# Pixels of a region darker than mid grey: text and outlines.
dark_pixels() {
  convert "$shot" -crop "$3x$4+$((20 + $1))+$((20 + $2))" +repage -colorspace Gray \
    -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:
}
colours_in() { convert "$shot" -crop "$3x$4+$((20 + $1))+$((20 + $2))" +repage -format %k info:; }
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
# Waits until two screenshots in a row agree: everything has been drawn.
settled_shot() {
  local last now i
  zolt_screenshot "$shot" || zolt_fail "no screenshot"
  last=$(md5sum <"$shot")
  for ((i = 0; i < 50; i++)); do
    sleep 0.1
    zolt_screenshot "$shot" || zolt_fail "no screenshot"
    now=$(md5sum <"$shot")
    [ "$now" == "$last" ] && return 0
    last=$now
  done
}

settled_shot
cp "$shot" zolt_shell.png 2>/dev/null
status_before=$(region 10 163 300 17)

# The window ends where its content ends: the root shows right of it.
case "$(pixel 681 100)" in
  "srgb(0,0,0)" | "rgb(0,0,0)") ;;
  *) zolt_fail "right of the main window the screen shows $(pixel 681 100)" ;;
esac

# The track area (0, mb + 40, 645, 160) shows the 80 x 80 background tiled from its corner:
# every tile across and the next one down look the same, and the view colour never shows.
top=$((mb + 46))
first=$(region 0 $top 80 30)
for x in 80 160 240 320 400 480; do
  [ "$(region $x $top 80 30)" == "$first" ] || zolt_fail "the tile at x $x differs from the first"
done
[ "$(region 0 $((top + 80)) 80 14)" == "$(region 0 $top 80 14)" ] ||
  zolt_fail "the tile below differs from the first"
[ "$(colours_in 0 $top 80 30)" -gt 1 ] || zolt_fail "the track area is flat: no background"
view_colour=$(convert "$shot" -crop "640x100+20+$((20 + mb + 41))" +repage -fill white +opaque 'rgb(155,155,100)' \
  -fill black -opaque 'rgb(155,155,100)' -negate -format '%[fx:round(mean*w*h)]' info:)
[ "$view_colour" -eq 0 ] || zolt_fail "the track area's own colour shows in $view_colour pixels"

# Texts where the layout puts them: "File" in the menu bar, "Play" on its button, the
# status line "Zolt beta 0.3a.." at its left and nothing further right.
[ "$(dark_pixels 6 3 28 13)" -gt 10 ] || zolt_fail "no File in the menu bar"
[ "$(dark_pixels 12 $((mb + 10)) 32 14)" -gt 10 ] || zolt_fail "no label on the Play button"
[ "$(dark_pixels 10 165 110 14)" -gt 30 ] || zolt_fail "no status line text"
[ "$(dark_pixels 200 164 400 16)" -eq 0 ] || zolt_fail "the status line shows more than its text"

# A second start while this one runs brings it to the front and ends at once with status 0.
zolt_launch "$work/gallery.out" "$work/gallery.err" "$gallery"
zolt_wait_for "$work/gallery.out" '^gallery: ready$' || zolt_fail "the gallery did not start"
ZOLT_OUT=$work/out ZOLT_ERR=$work/err
gallery_window=$(window_named 'Zolt Kit Gallery')
[ -n "$gallery_window" ] || zolt_fail "no gallery window"
xdotool windowraise "$gallery_window"
# Which of the two windows is above the other: xwininfo lists the top one first.
above() {
  xwininfo -root -children | grep -E "\"(Zolt|Zolt Kit Gallery)\":" | head -n1 | sed 's/^[^"]*"\([^"]*\)".*/\1/'
}
for ((i = 0; i < 40; i++)); do [ "$(above)" == "Zolt Kit Gallery" ] && break; sleep 0.05; done
[ "$(above)" == "Zolt Kit Gallery" ] || zolt_fail "the gallery did not come above zolt"
"${as_user[@]}" timeout 10 "$zolt" >"$work/second.out" 2>"$work/second.err"
code=$?
[ $code -eq 0 ] || zolt_fail "the second start ended with $code: $(cat "$work/second.err")"
for ((i = 0; i < 40; i++)); do [ "$(above)" == "Zolt" ] && break; sleep 0.05; done
[ "$(above)" == "Zolt" ] || zolt_fail "the second start did not bring zolt to the front"
kill -0 "$app" 2>/dev/null || zolt_fail "the first zolt ended at the second start"
[ "$(visible_of_zolt)" -eq 3 ] || zolt_fail "after the second start zolt shows $(visible_of_zolt) windows"
"$close" "$gallery_window" || zolt_fail "the gallery did not take the close request"

# The oscilloscope's close box hides it; the program goes on.
"$close" "$scope" || zolt_fail "the oscilloscope did not take the close request"
for ((i = 0; i < 40; i++)); do [ "$(visible_of_zolt)" -eq 2 ] && break; sleep 0.05; done
[ "$(visible_of_zolt)" -eq 2 ] || zolt_fail "closing the oscilloscope left $(visible_of_zolt) windows"
kill -0 "$app" 2>/dev/null || zolt_fail "closing the oscilloscope ended zolt"

# The tempo slider's thumb dragged to the right: the tempo field shows another number.
tempo_before=$(region 200 $mb 95 12)
zolt_drag 268 $((20 + mb + 25)) 320 $((20 + mb + 25))
for ((i = 0; i < 20; i++)); do
  settled_shot
  [ "$(region 200 $mb 95 12)" != "$tempo_before" ] && break
done
[ "$(region 200 $mb 95 12)" != "$tempo_before" ] || zolt_fail "dragging the tempo slider changed nothing"

# Play, then the main window's close box while it plays: the program ends with status 0.
zolt_click 47 $((20 + mb + 17))
for ((i = 0; i < 20; i++)); do
  settled_shot
  [ "$(region 10 163 300 17)" != "$status_before" ] && break
done
[ "$(region 10 163 300 17)" != "$status_before" ] || zolt_fail "Play changed nothing in the status line"
"$close" "$main" || zolt_fail "the main window did not take the close request"
for ((i = 0; i < 100; i++)); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && zolt_fail "zolt still runs 5 s after its close box"
wait "$app"
code=$?
[ $code -eq 0 ] || zolt_fail "zolt ended with $code"
grep -q 'ERROR\|runtime error' "$ZOLT_ERR" && zolt_fail "zolt reported an error"
echo "zolt shell end-to-end test passed"
