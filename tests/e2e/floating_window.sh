#!/bin/bash
# End-to-end check of a floating window under Xvfb, read with xprop as a window
# manager reads it: a utility window, transient for the main window (though it
# was made before it), out of the task bar, asking not to be focused when it
# maps, and leaving the keyboard with the main window when it shows (a bare X
# server has no window manager to keep it there). Closing the main window ends
# the program, status 0. Usage: floating_window.sh SMOKE_APP WM_CLOSE. Exit 77: no Xvfb.
set -u
smoke=$1 close=$2
. "$(dirname "$0")/xvfb.sh"

zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-floating.XXXXXX)
zolt_at_exit "rm -rf '$work'"
out=$work/out
zolt_launch "$out" "$work/err" "$smoke" --floating
zolt_wait_for "$out" '^ready$' || zolt_fail "the program did not start"
main=$(xdotool search --sync --onlyvisible --name '^ZoltSmoke$' | head -n1)
floating=$(xdotool search --sync --onlyvisible --name '^ZoltSmokeFloat$' | head -n1)
[ -n "$main" ] && [ -n "$floating" ] || zolt_fail "the two windows did not show"

zolt_expect_transient "$floating" "$main" "the floating window"
zolt_expect_property "$floating" _NET_WM_WINDOW_TYPE "*= _NET_WM_WINDOW_TYPE_UTILITY" "not a utility window"
zolt_expect_property "$floating" _NET_WM_STATE "*_NET_WM_STATE_SKIP_TASKBAR*" "shown in the task bar"
zolt_expect_property "$floating" _NET_WM_USER_TIME "*= 0" "may be focused on map"

# The focus settles (each show is a request to the server) with the main window.
for ((i = 0; i < 20; i++)); do
  [ "$(xdotool getwindowfocus)" == "$main" ] && break
  sleep 0.05
done
sleep 0.3
focus=$(xdotool getwindowfocus)
[ "$focus" == "$main" ] || zolt_fail "the keyboard went to window $focus, not to the main window $main"

"$close" "$main" || zolt_fail "the main window did not take the close request"
wait "$ZOLT_APP"
code=$?
[ $code -eq 0 ] || zolt_fail "the program ended with $code"
grep -q '^quit$' "$out" || zolt_fail "no quit line"
echo "floating window end-to-end test passed"
