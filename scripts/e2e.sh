#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager),
# drives it with keys and checks what is on the screen.
#   e2e.sh <path to Veskarn> <folder for screenshots>
set -euo pipefail

exe=$(realpath "$1")
out=${2:-e2e}
mkdir -p "$out"
out=$(realpath "$out")

fail() { echo "e2e: FAIL: $*" >&2; exit 1; }

app=
xvfb=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
# shellcheck source=scripts/xserver.sh
. "$(dirname "$0")/xserver.sh"
start_xvfb 91 140 "$out/xvfb.log"

QT_QPA_PLATFORM=xcb "$exe" >"$out/veskarn.log" 2>&1 &
app=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Veskarn v1\.1$' | head -n 1) \
  || fail "no window titled 'Veskarn v1.1' appeared"
sleep 0.5

title=$(xdotool getwindowname "$wid")
[ "$title" = "Veskarn v1.1" ] || fail "title is '$title'"

info=$(xwininfo -id "$wid")
width=$(awk '/  Width:/ {print $2}' <<<"$info")
height=$(awk '/  Height:/ {print $2}' <<<"$info")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
[ "$width" = 309 ] && [ "$height" = 391 ] || fail "client area is ${width}x${height}, not 309x391"
echo "e2e: window '$title', client ${width}x${height} at ($left, $top)"

shot() { import -window root "$out/$1.png"; }

# The colour of the window pixel (x, y) in a screenshot, as "r,g,b".
pixel() {
  convert "$out/$1.png" -format "%[fx:int(255*p{$((left + $2)),$((top + $3))}.r)],%[fx:int(255*p{$((left + $2)),$((top + $3))}.g)],%[fx:int(255*p{$((left + $2)),$((top + $3))}.b)]" info:
}

# The value text's area, cropped, to see whether the reading changed.
value_area() {
  convert "$out/$1.png" -crop "60x16+$((left + 242))+$((top + 280))" +repage "$out/$1-value.png"
}

shot start
value_area start

# Focus the first picker by opening and closing its list, then pick with
# keys in the closed boxes: Yellow, Purple, (None stays), Red.
xdotool mousemove --window "$wid" 230 139 click 1
sleep 0.4
xdotool key Escape
sleep 0.2
xdotool key Down Down Down Down Tab Down Down Down Down Down Down Down Tab Tab Down Down
sleep 0.5
shot picked
value_area picked

if cmp -s <(convert "$out/start-value.png" rgb:-) <(convert "$out/picked-value.png" rgb:-); then
  fail "the value text did not change after picking bands"
fi

# Each strip's band, in the middle of the band section, must show the colour
# picked beside it (within the shading of the artwork).
check_band() {  # shot slot "r g b" (low) "r g b" (high)
  local tops=(127 148 169 190 211 232)
  local got
  got=$(pixel "$1" 112 $((tops[$2 - 1] + 5)))
  local -a c lo hi
  IFS=, read -r -a c <<<"$got"
  read -r -a lo <<<"$3"
  read -r -a hi <<<"${4:-$3}"
  for i in 0 1 2; do
    if ((c[i] < lo[i] - 6 || c[i] > hi[i] + 6)); then
      fail "$1: strip $2 shows ($got), expected ${lo[*]}${4:+ to ${hi[*]}}"
    fi
  done
}
check_band start 1 "13 13 13" "17 17 17"
check_band start 3 "163 114 79"
check_band start 5 "125 101 45" "211 195 116"
check_band picked 1 "217 210 54"
check_band picked 2 "156 60 183"
check_band picked 3 "163 114 79"
check_band picked 4 "204 34 33"
check_band picked 5 "125 101 45" "211 195 116"
check_band picked 6 "163 114 79"

kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
echo "e2e: passed; screenshots in $out"
