#!/bin/bash
# End-to-end: the real program under Xvfb with SDL's disk audio driver. Two sound files
# dropped on the track area (our XDND source) make two tracks; steps clicked with xdotool
# and Play pressed put their onsets into the captured audio at the step period of 140 bpm
# (within 1 ms); a text file named .wav gets the alert, which is answered; the close box
# ends the program with status 0.
# Usage: commands.sh ZOLT XDND_DROP WM_CLOSE. Exit 77: no Xvfb (skipped).
set -u
zolt=$(realpath "$1") xdnd=$(realpath "$2") close=$(realpath "$3")
. "$(dirname "$0")/xvfb.sh"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-commands.XXXXXX)
zolt_at_exit "rm -rf '$work'"

# 2000 frames of one level, 16-bit stereo at 44100 Hz: shorter than a step.
write_wav() {
  python3 - "$1" "$2" <<'EOF'
import struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(44100)
    w.writeframes(struct.pack("<hh", int(sys.argv[2]), int(sys.argv[2])) * 2000)
EOF
}
write_wav "$work/kick.wav" 8000
write_wav "$work/snare.wav" 4000
echo "kick on one, snare on three" >"$work/notes.wav"

# SDL's disk driver writes what the program plays to sdlaudio.raw in the working directory.
cd "$work" || exit 1
zolt_launch "$work/out" "$work/err" env SDL_AUDIODRIVER=disk "$zolt"
app=$ZOLT_APP
window=$(xdotool search --sync --onlyvisible --name '^Zolt$' | head -n1)
[ -n "$window" ] || zolt_fail "no main window"
# SDL's disk driver keeps its own pace (whole milliseconds per buffer), not the wall
# clock's: the growth of its file over the run gives the frames it writes per second.
(
  while kill -0 "$app" 2>/dev/null; do
    [ -f sdlaudio.raw ] && echo "$(date +%s%N) $(stat -c %s sdlaudio.raw)"
    sleep 0.05
  done
) >"$work/pace" &
eval "$(xdotool getwindowgeometry --shell "$window")"
# Window points of the layout, as the program lays it out, on the screen.
at() { echo $((X + $1)) $((Y + $2)); }
click_at() { zolt_click $(at "$1" "$2"); sleep 0.2; }

# Each file on the track area above the rows; each makes a row.
for file in kick.wav snare.wav; do
  "$xdnd" $(at 300 64) "$work/$file" || zolt_fail "the drop of $file failed"
  sleep 0.5
done
# A click on the first name box selects its track; its trace is out while the program
# runs, though standard output is a file.
click_at 60 94
zolt_wait_for "$work/out" '^DropView id : 0 $' 5 >/dev/null || zolt_fail "no trace of the name box's click"


# Steps 0 and 8 of the first track, step 4 of the second.
click_at 167 94
click_at 379 94
click_at 273 134
sleep 0.3

# The first Play opens the audio device; the run measured is the second, on a device that
# has settled into its pace.
click_at 25 36   # Play
sleep 1
click_at 25 36   # Stop
sleep 1
click_at 25 36   # Play
sleep 4
click_at 25 36   # Stop
sleep 0.3

# A text file named .wav: the alert with its name and why, answered with its button.
"$xdnd" $(at 300 64) "$work/notes.wav" || zolt_fail "the drop of notes.wav failed"
alert=$(xdotool search --sync --onlyvisible --name '^Zolt $' | head -n1)
[ -n "$alert" ] || zolt_fail "no alert for notes.wav"
xdotool windowfocus --sync "$alert" || zolt_fail "cannot focus the alert"
xdotool key Return
for ((i = 0; i < 50; i++)); do
  [ -z "$(xdotool search --onlyvisible --name '^Zolt $' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Zolt $' 2>/dev/null)" ] || zolt_fail "the alert stayed"
kill -0 "$app" 2>/dev/null || zolt_fail "the program ended after the alert"

"$close" "$window" || zolt_fail "the close request failed"
wait "$app"
code=$?
[ $code -eq 0 ] || zolt_fail "the program ended with $code"

# The onsets: where silence turns into sound. Kick steps (0, 8) play at 8000 x 0.8 and the
# snare step (4) at half that, centred. Fitted over the run, on the capture's own clock,
# their grid has the period of one step of 140 bpm (107142 us) within 1 ms. Each onset lies
# near its grid point: how near is the disk driver's, whose buffers come a few ms early or
# late on a loaded machine (the exact frames are the headless tests').
python3 - "$work/sdlaudio.raw" "$work/pace" <<'EOF' || zolt_fail "the captured audio is not in time"
import math, struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 4 * 2), data[: len(data) // 4 * 4])
left = samples[0::2]
onsets = [i for i in range(1, len(left)) if left[i] != 0 and left[i - 1] == 0]
# The measured run starts after the longest silence, the second Play.
gaps = [b - a for a, b in zip(onsets, onsets[1:])]
if not gaps:
    sys.exit("only %d onsets in %d frames" % (len(onsets), len(left)))
onsets = onsets[gaps.index(max(gaps)) + 1 :]
if len(onsets) < 8:
    sys.exit("only %d onsets in the second run" % len(onsets))

def fit(xs, ys):
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    b = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    return my - b * mx, b

pace = [tuple(map(int, line.split())) for line in open(sys.argv[2]) if len(line.split()) == 2]
pace = [(t, size) for t, size in pace if size > 0]
if len(pace) < 20:
    sys.exit("too few samples of the capture's pace")
_, bytes_per_ns = fit([t for t, _ in pace], [size for _, size in pace])
frames_per_us = bytes_per_ns * 1000 / 4
print("the capture writes %.1f frames per second" % (frames_per_us * 1e6))

period_frames = 107142 * frames_per_us
steps = [round((f - onsets[0]) / period_frames) for f in onsets]
a, b = fit(steps, onsets)
period_us = b / frames_per_us
if abs(period_us - 107142) > 1000:
    sys.exit("the step period is %.0f us, not 107142" % period_us)
gain = 0.8 * math.cos(math.pi / 4)
kJitterUs = 10000
for k, (step, frame) in enumerate(zip(steps, onsets)):
    off_us = (frame - (a + b * step)) / frames_per_us
    if abs(off_us) > kJitterUs:
        sys.exit("onset %d at frame %d is %.0f us off step %d" % (k, frame, off_us, step))
    level = left[frame + 10]
    want = (4000 if step % 16 == 4 else 8000) * gain
    if step % 16 not in (0, 4, 8) or abs(level - want) > 3:
        sys.exit("onset %d on step %d has level %d, not %.0f" % (k, step, level, want))
print("%d onsets in time, a step of %.0f us" % (len(onsets), period_us))
EOF
echo "commands end-to-end test passed"
