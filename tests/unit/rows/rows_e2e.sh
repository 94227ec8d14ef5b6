#!/bin/bash
# End-to-end: the track rows of the real program under Xvfb. Five files dropped on the
# track area make five rows; the wheel over a row scrolls the last one into view, where
# it is drawn and its name box takes a click, which selects it; a secondary click on the
# box opens the sample menu, whose first item gives that track the first sample; a file
# dropped on the box gives it a new sample; the close box ends the program with status 0.
# The program's traces say what arrived.
# Usage: rows_e2e.sh ZOLT XDND_DROP WM_CLOSE. Exit 77: no Xvfb (skipped).
set -u
zolt=$(realpath "$1") xdnd=$(realpath "$2") close=$(realpath "$3")
. "$(dirname "$0")/../../e2e/xvfb.sh"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-rows.XXXXXX)
zolt_at_exit "rm -rf '$work'"

# 2000 frames of one level, 16-bit mono at 44100 Hz.
for name in a b c d e new; do
  python3 - "$work/$name.wav" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(44100)
    w.writeframes(struct.pack("<h", 8000) * 2000)
PY
done

zolt_launch "$work/out" "$work/err" "$zolt"
app=$ZOLT_APP
window=$(xdotool search --sync --onlyvisible --name '^Zolt$' | head -n1)
[ -n "$window" ] || zolt_fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { echo $((X + $1)) $((Y + $2)); }

# Above the first row: each file makes a row. Row k stands at window y 79 + 40 k, and
# the track area shows y 59 to 160: the fifth row lies below the window.
for name in a b c d e; do
  "$xdnd" $(at 300 64) "$work/$name.wav" || zolt_fail "the drop of $name.wav failed"
  sleep 0.5
done

# Over the first row's box "track", between two groups of steps: to the end of the rows,
# 109 pixels down, so the fifth row stands at 130 and its name box around 143.
xdotool mousemove $(at 250 100) click --repeat 10 --delay 50 5
sleep 0.5
zolt_click $(at 55 143)
sleep 0.5
zolt_screenshot "$work/scrolled.png"
pixel=$(convert "$work/scrolled.png" -format "%[pixel:p{$((X + 20)),$((Y + 135))}]" info:)
case "$pixel" in
  "srgb(255,203,0)" | "rgb(255,203,0)") ;;
  *) zolt_fail "the fifth row's name box is not drawn selected where it scrolled to: $pixel" ;;
esac

# The menu opens at the press; its first item lies just below.
read -r mx my < <(at 55 143)
zolt_click "$mx" "$my" 3
sleep 0.5
zolt_click $((mx + 30)) $((my + 9))
sleep 0.5

"$xdnd" $(at 55 143) "$work/new.wav" || zolt_fail "the drop on the name box failed"
sleep 0.5

"$close" "$window" || zolt_fail "the close request failed"
wait "$app"
code=$?
[ $code -eq 0 ] || zolt_fail "the program ended with $code"

# Standard output is written when the program ends: the traces, in order.
python3 - "$work/out" <<'PY' || zolt_fail "the traces are not as expected"
import sys
out = open(sys.argv[1]).read()
wanted = ["DropView id : 4 \n", "DropView id : 4 \n", "relink SampleMsg : 0\n",
          "Riassunto : aggiunto      a.wav con 2 \n", "BMessage('DATA')", "NewDataMsg : 4\n",
          "Riassunto : aggiunto    new.wav con 1 \n"]
at = 0
for w in wanted:
    found = out.find(w, at)
    if found < 0:
        sys.exit("missing %r after offset %d" % (w, at))
    at = found + len(w)
PY
echo "rows end-to-end test passed"
