#!/bin/bash
# End-to-end check of the display back end's X error handlers: a request the server refuses is
# logged and survived; the X server going away ends the probe and the gallery within 5 s, with
# status 1 and a message, never a hang or a spin.
# Usage: lost_display.sh PROBE GALLERY. Exit 77: no Xvfb (skipped).
set -u
probe=$1 gallery=$2
. "$(dirname "$0")/xvfb.sh"

work=$(mktemp -d /tmp/zolt-lost-display.XXXXXX)
zolt_at_exit "rm -rf '$work'"

# Kills this test's X server and expects the launched program to end by itself.
zolt_expect_end_with_display() {
  kill -9 "$ZOLT_XVFB"
  zolt_await_end 5 "$1 still runs 5 s after its X server went away"
  [ $ZOLT_STATUS -eq 1 ] || zolt_fail "$1 ended with $ZOLT_STATUS once its X server went away"
  grep -Eq '^Zolt: lost the connection to the display :[0-9]+$' "$ZOLT_ERR" ||
    zolt_fail "$1 did not say that it lost the display"
}

zolt_start_xvfb_or_skip
zolt_launch "$work/probe.out" "$work/probe.err" "$probe"
zolt_wait_for "$work/probe.out" '^alive$' || zolt_fail "the probe did not survive a refused request"
grep -Eq '^Zolt: X error ignored: BadWindow .*\(request 8\.0 on 0x1fffffff\)$' "$ZOLT_ERR" ||
  zolt_fail "the refused request was not logged"
zolt_expect_end_with_display "the probe"

zolt_start_xvfb_or_skip
zolt_launch "$work/gallery.out" "$work/gallery.err" "$gallery"
zolt_wait_for "$work/gallery.out" '^gallery: ready$' || zolt_fail "the gallery did not start"
zolt_expect_end_with_display "the gallery"
echo "lost display end-to-end test passed"
