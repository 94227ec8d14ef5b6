#!/bin/bash
# End-to-end check that Ctrl-C (SIGINT) and SIGTERM end a program of ours the
# way its close box does: the gallery under an Xvfb of its own says "quit" as
# its window's QuitRequested runs and ends with status 0; zolt-play, which has
# no window, stops in the middle of a long step sequence and ends with status 0.
# Usage: quit_signals.sh GALLERY ZOLT_PLAY. Exit 77: no Xvfb (skipped).
set -u
gallery=$1 play=$2
. "$(dirname "$0")/xvfb.sh"

set -m  # see zolt_signal_ends_cleanly
zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-signals.XXXXXX)
zolt_at_exit "rm -rf '$work'"

for signal in INT TERM; do
  out=$work/gallery-$signal.out
  zolt_launch "$out" "$work/gallery-$signal.err" "$gallery"
  zolt_wait_for "$out" '^gallery: ready$' || zolt_fail "the gallery did not start"
  xdotool search --sync --onlyvisible --name '^Zolt Kit Gallery$' >/dev/null || zolt_fail "no gallery window"
  zolt_signal_ends_cleanly "$signal"
  grep -q '^gallery: quit$' "$out" || zolt_fail "SIG$signal did not go through the window's QuitRequested"
done

# One second of silence, 16-bit mono at 44100 Hz: a 64-step sequence at 60 bpm would last 16 s.
{
  printf 'RIFF\xac\x58\x01\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00'
  printf 'data\x88\x58\x01\x00'
  head -c 88200 /dev/zero
} >"$work/silence.wav"
for signal in INT TERM; do
  out=$work/play-$signal.out
  zolt_launch "$out" "$work/play-$signal.err" "$play" "$work/silence.wav" --bpm 60 --steps 64
  zolt_wait_for "$out" '^zolt-play: .*silence.wav: 44100 frames' || zolt_fail "zolt-play did not start playing"
  sleep 0.5
  zolt_signal_ends_cleanly "$signal"
done
echo "quit signals end-to-end test passed"
