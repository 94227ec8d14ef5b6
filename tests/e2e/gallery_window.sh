# Helpers for end-to-end tests of zolt-kit-gallery. Source it after xvfb.sh, then:
#   gallery_start GALLERY    start Xvfb (or skip), launch the gallery with a scratch
#                            directory $work, its output in $out, and find its $window
#   at X Y                   the screen point of a point in the gallery's content area
#   click X Y [BUTTON]       click there
#   expect REGEX             wait for a line of the gallery's output, or fail
#   visible_windows          how many windows show

gallery_start() {
  zolt_start_xvfb_or_skip
  work=$(mktemp -d /tmp/zolt-gallery.XXXXXX)
  zolt_at_exit "rm -rf '$work'"
  out=$work/out
  zolt_launch "$out" "$work/err" "$1"
  zolt_wait_for "$out" '^gallery: ready$' || zolt_fail "the gallery did not start"
  window=$(xdotool search --sync --onlyvisible --name '^Zolt Kit Gallery$' | head -n1)
  [ -n "$window" ] || zolt_fail "no gallery window"
}

# The gallery's content area starts at (80, 80) on the screen.
at() { echo $((80 + $1)) $((80 + $2)); }
click() { zolt_click $(at "$1" "$2") "${3:-1}"; }
expect() { zolt_wait_for "$out" "$1" 10 >/dev/null || zolt_fail "no line matching /$1/"; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
