#!/bin/bash
# End-to-end check of how the floating and modal windows stack against the main
# window under Xvfb, with no window manager or (with --openbox) under openbox:
# the floating window, shown before the main window, ends above it and stays
# there when the main window is activated; a modal window is a dialog with the
# modal state, transient for the main window, and stays above the main and the
# floating window when the main window is activated or clicked. The keyboard
# stays with the main window as the floating window is raised over it. Closing the
# main window ends the program, status 0.
# Usage: window_stacking.sh STACKING_APP WM_CLOSE [--openbox]. Exit 77: no Xvfb, or no openbox.
set -u
app=$1 close=$2 wm=${3:-}
. "$(dirname "$0")/xvfb.sh"

if [ "$wm" == --openbox ] && ! command -v openbox >/dev/null 2>&1; then
  echo "openbox is not installed: skipped"
  exit 77
fi
zolt_start_xvfb_or_skip
work=$(mktemp -d /tmp/zolt-stacking.XXXXXX)
zolt_at_exit "rm -rf '$work'"
if [ "$wm" == --openbox ]; then
  setpriv --pdeathsig KILL openbox --sm-disable >"$work/openbox.log" 2>&1 &
  zolt_at_exit "kill $!; wait $!"
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/openbox.log"; exit 1; }
fi
out=$work/out
zolt_launch "$out" "$work/err" "$app" --modal
zolt_wait_for "$out" '^ready$' || zolt_fail "the program did not start"
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
main=$(window ZoltStack)
floating=$(window ZoltStackFloat)
[ -n "$main" ] && [ -n "$floating" ] || zolt_fail "the two windows did not show"

# The client windows from bottom to top, one a line, as hex ids.
stacking() {
  if [ "$wm" == --openbox ]; then
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr ',' '\n' | tr -d ' '
  else
    # xwininfo lists the top window first.
    xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac
  fi
}
# above LOWER UPPER WHEN: fails unless window UPPER is stacked above window LOWER.
above() {
  local list lower upper i
  for ((i = 0; i < 20; i++)); do
    list=$(stacking)
    lower=$(grep -nx "$(printf '0x%x' "$1")" <<<"$list" | cut -d: -f1)
    upper=$(grep -nx "$(printf '0x%x' "$2")" <<<"$list" | cut -d: -f1)
    [ -n "$lower" ] && [ -n "$upper" ] && [ "$upper" -gt "$lower" ] && return 0
    sleep 0.05
  done
  zolt_fail "$3: window $(printf '0x%x' "$2") is not above $(printf '0x%x' "$1") in:" $list
}
# activations N: waits for the Nth "activated" line, then for the requests to reach the server.
activations() {
  for ((i = 0; i < 100; i++)); do
    [ "$(grep -c '^activated$' "$out")" -ge "$1" ] && break
    sleep 0.05
  done
  [ "$(grep -c '^activated$' "$out")" -ge "$1" ] || zolt_fail "the main window was not activated $1 time(s)"
  sleep 0.3
}

above "$main" "$floating" "at start-up"
for ((i = 0; i < 20; i++)); do
  [ "$(xdotool getwindowfocus)" == "$main" ] && break
  sleep 0.05
done
sleep 0.3
focus=$(xdotool getwindowfocus)
[ "$focus" == "$main" ] || zolt_fail "at start-up the keyboard went to window $focus, not to the main window $main"
# A click on the main window activates it and shows the modal window.
xdotool mousemove --sync --window "$main" 10 10 click 1
activations 1
zolt_wait_for "$out" '^modal$' || zolt_fail "the modal window did not show"
modal=$(window ZoltStackModal)
[ -n "$modal" ] || zolt_fail "the modal window is not on screen"
above "$main" "$floating" "after the main window was activated"
above "$main" "$modal" "once the modal window showed"
above "$floating" "$modal" "once the modal window showed"

zolt_expect_transient "$modal" "$main" "the modal window"
zolt_expect_property "$modal" _NET_WM_WINDOW_TYPE "*= _NET_WM_WINDOW_TYPE_DIALOG" "the modal window is not a dialog"
zolt_expect_property "$modal" _NET_WM_STATE "*_NET_WM_STATE_MODAL*" "the modal window has no modal state"

# A click on the modal window activates the main window behind it: it stays behind.
xdotool mousemove --sync --window "$modal" 10 10 click 1
activations 2
above "$main" "$modal" "after the main window was activated under the modal window"
above "$main" "$floating" "after the main window was activated under the modal window"
# A click on the main window itself (a window manager raises it): the same.
xdotool mousemove --sync --window "$main" 5 5 click 1
sleep 0.3
above "$main" "$modal" "after a click on the main window"
above "$main" "$floating" "after a click on the main window"

"$close" "$main" || zolt_fail "the main window did not take the close request"
wait "$ZOLT_APP"
code=$?
[ $code -eq 0 ] || zolt_fail "the program ended with $code"
grep -q '^quit$' "$out" || zolt_fail "no quit line"
echo "window stacking end-to-end test passed${wm:+ ($wm)}"
