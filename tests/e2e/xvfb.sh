# Helpers for end-to-end tests under an X server of their own. Source it, then:
#   zolt_start_xvfb            start Xvfb on a free display, export DISPLAY (killed at exit);
#                              ZOLT_XVFB is its pid
#   zolt_start_xvfb_or_skip    the same, or exit: 77 (skipped) without Xvfb, 1 when it fails
#   zolt_launch OUT ERR CMD... start a program of ours in the background (killed at exit),
#                              its output in OUT and ERR; ZOLT_APP is its pid
#   zolt_without_display CMD... run a program of ours with no display to open at all
#   zolt_expect_no_display CMD...  the same, and fail unless it says that it cannot
#                              open a display and ends with status 1
#   zolt_fail MESSAGE          say why, show the launched program's output, exit 1
#   zolt_signal_ends_cleanly SIG   send SIG (INT, TERM) to the launched program, fail unless
#                              it ends with status 0 within 10 s; for INT the test runs
#                              with `set -m`, else a script's background job ignores it
#   zolt_at_exit CMD...        run CMD at exit (after the test's own steps, before Xvfb goes)
#   zolt_wait_for FILE REGEX [SECONDS]   wait until a line of FILE matches
#   zolt_click X Y [BUTTON]    click at a screen point
#   zolt_drag X1 Y1 X2 Y2      press at the first point, move in steps, release at the second
#   zolt_screenshot FILE.png   capture the whole screen
# Returns 77 from zolt_start_xvfb when Xvfb is not installed, so tests can skip.

ZOLT_EXIT_STEPS=()
zolt_run_exit_steps() {
  local i
  for ((i = ${#ZOLT_EXIT_STEPS[@]} - 1; i >= 0; i--)); do eval "${ZOLT_EXIT_STEPS[$i]}" 2>/dev/null; done
}
trap zolt_run_exit_steps EXIT
zolt_at_exit() { ZOLT_EXIT_STEPS+=("$*"); }

zolt_start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || return 77
  local dir
  dir=$(mktemp -d /tmp/zolt-xvfb.XXXXXX) || return 1
  zolt_at_exit "rm -rf '$dir'"
  # -displayfd picks a free display and writes its number once the server is ready; the
  # server dies with this shell even when a timeout kills the shell outright.
  setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
  local pid=$!
  ZOLT_XVFB=$pid
  zolt_at_exit "kill $pid; wait $pid"
  local i
  for ((i = 0; i < 100; i++)); do
    if [ -s "$dir/display" ]; then
      export DISPLAY=":$(head -n1 "$dir/display")"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  return 1
}

zolt_start_xvfb_or_skip() {
  zolt_start_xvfb
  local status=$?
  [ $status -eq 77 ] && { echo "Xvfb is not installed: skipped"; exit 77; }
  [ $status -ne 0 ] && exit 1
}

# A program of ours ends with a leak report, which fails its exit status, for any leak but
# those of other libraries named in lsan.supp.
ZOLT_LEAK_CHECK=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
  "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0")

zolt_launch() {
  ZOLT_OUT=$1 ZOLT_ERR=$2
  shift 2
  # env execs the program, so ZOLT_APP is the program's own pid.
  "${ZOLT_LEAK_CHECK[@]}" ZOLT_NO_SINGLE_LAUNCH=1 SDL_AUDIODRIVER=dummy "$@" >"$ZOLT_OUT" 2>"$ZOLT_ERR" &
  ZOLT_APP=$!
  zolt_at_exit "zolt_end $ZOLT_APP"
}

# Ends a launched program before its X server goes: SIGTERM, up to 5 s for its own end (its
# leak report included), then SIGKILL.
zolt_end() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null
}

zolt_without_display() {
  # As a user without a desktop meets it: nothing names a display or a driver.
  # A program that hangs instead of ending is stopped after 10 s (status 124).
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZOLT_DISPLAY \
    "${ZOLT_LEAK_CHECK[@]}" ZOLT_NO_SINGLE_LAUNCH=1 timeout 10 "$@"
}

zolt_expect_no_display() {
  local err code
  err=$(zolt_without_display "$@" 2>&1 >/dev/null)
  code=$?
  [ $code -eq 1 ] || { echo "without a display $1 ended with $code"; echo "$err"; exit 1; }
  echo "$err" | grep -Eq '^Zolt: cannot open a display \(.+\)$' ||
    { echo "without a display $1 said: $err"; exit 1; }
}

# zolt_await_end SECONDS WHY: waits that long for the launched program to end, or fails
# saying WHY; then ZOLT_STATUS is its exit status.
zolt_await_end() {
  local i
  for ((i = 0; i < $1 * 20; i++)); do
    kill -0 "$ZOLT_APP" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$ZOLT_APP" 2>/dev/null && zolt_fail "$2"
  wait "$ZOLT_APP"
  ZOLT_STATUS=$?
}

zolt_signal_ends_cleanly() {
  kill -"$1" "$ZOLT_APP" || zolt_fail "SIG$1 could not be sent"
  zolt_await_end 10 "still running 10 s after SIG$1"
  [ $ZOLT_STATUS -eq 0 ] || zolt_fail "after SIG$1 the program ended with $ZOLT_STATUS"
}

zolt_fail() {
  echo "$*"
  echo "--- standard output:"
  cat "$ZOLT_OUT"
  echo "--- standard error:"
  cat "$ZOLT_ERR"
  exit 1
}

zolt_wait_for() {
  local file=$1 regex=$2 seconds=${3:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -Eq "$regex" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "timed out waiting for /$regex/ in $file:" >&2
  cat "$file" >&2
  return 1
}

# zolt_expect_property WINDOW NAME PATTERN WHAT: fails unless the X property NAME of WINDOW,
# as xprop prints it, matches the glob PATTERN; WHAT says what a mismatch means.
zolt_expect_property() {
  local value
  value=$(xprop -id "$1" "$2" 2>&1)
  # shellcheck disable=SC2053  # PATTERN is a glob on purpose
  [[ "$value" == $3 ]] || zolt_fail "$4: $value"
}

# zolt_expect_transient WINDOW MAIN WHAT: WINDOW is transient for the window MAIN.
zolt_expect_transient() {
  zolt_expect_property "$1" WM_TRANSIENT_FOR "*window id # $(printf '0x%x' "$2")" "$3 is not transient for the main window"
}

zolt_click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

zolt_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=8
  xdotool mousemove "$x1" "$y1" mousedown 1
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.02
  done
  xdotool mouseup 1
}

zolt_screenshot() { import -window root "$1"; }
