#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb): once on the bare
# server, where it is driven with keys and what is on the screen is checked;
# once under each window manager, where the frame of the first show is
# measured (outer height, centring) and the window is moved once; and once
# with the qt6ct dark colour scheme, where the texts must stay dark on the
# white panel.
#   e2e.sh <path to Veskarn> <folder for screenshots> [runs]
# runs: any of "none metacity openbox xfwm4 dark" (all by default). The
# window title comes from the build folder's veskarn-build.env.
set -euo pipefail

exe=$(realpath "$1")
out=${2:-e2e}
runs=${3:-none metacity openbox xfwm4 dark}
mkdir -p "$out"
out=$(realpath "$out")

fail() { echo "e2e: FAIL${run:+ ($run)}: $*" >&2; exit 1; }

env_file="$(dirname "$exe")/veskarn-build.env"
[ -f "$env_file" ] || fail "no $env_file beside the program"
# shellcheck source=/dev/null
. "$env_file"
title=$VESKARN_TITLE

# shellcheck source=scripts/xserver.sh disable=SC1091
. "$(dirname "$0")/xserver.sh"
# shellcheck source=scripts/windowshots.sh disable=SC1091
. "$(dirname "$0")/windowshots.sh"

run=
app=
wm=
bus=
xvfb=
stop_run() {
  [ -z "$app" ] || { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }
  [ -z "$wm" ] || { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
  [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  app='' wm='' bus='' xvfb=
}
trap stop_run EXIT

# Starts a window manager on the display and waits until it has taken over.
# Xvfb resets itself when its last client leaves, and a window manager that
# connects during the reset fails at once: such a start is tried again.
start_wm() {
  local attempt
  for attempt in 1 2 3; do
    launch_wm "$1"
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$wm" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      sleep 0.3
      return
    fi
    echo "e2e: $1 did not start (attempt $attempt):" >&2
    cat "$out/$1.log" >&2
    [ -z "$wm" ] || { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
    [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
    wm='' bus=
    sleep 0.5
  done
  fail "$1 did not take over the display"
}

launch_wm() {
  local log="$out/$1.log"
  case $1 in
    metacity) metacity --sm-disable --replace >"$log" 2>&1 & wm=$! ;;
    openbox) openbox --sm-disable >"$log" 2>&1 & wm=$! ;;
    xfwm4)
      # xfwm4 reads its settings over D-Bus: a session bus of its own
      local address
      address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$out/bus.pid")
      bus=$(cat "$out/bus.pid")
      DBUS_SESSION_BUS_ADDRESS=$address NO_AT_BRIDGE=1 \
        xfwm4 --compositor=off --sm-client-disable >"$log" 2>&1 &
      wm=$!
      ;;
    *) fail "unknown window manager $1" ;;
  esac
}

start_app() {
  "$@" "$exe" >"$out/veskarn-$run.log" 2>&1 &
  app=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) \
    || fail "the program showed no window"
  # let the window manager frame it and the program fit itself to the frame
  sleep 1
  local got
  got=$(xdotool getwindowname "$wid")
  [ "$got" = "$title" ] || fail "title is '$got'"
}

# Sets: width height left top (the client area), frame, fwidth fheight fleft
# ftop (the outermost window holding it: the frame, or the client itself).
measure() {
  local info
  info=$(xwininfo -id "$wid")
  width=$(awk '/  Width:/ {print $2}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  frame=$wid
  local tree parent root
  while :; do
    tree=$(xwininfo -tree -id "$frame")
    parent=$(awk '/Parent window id:/ {print $4}' <<<"$tree")
    root=$(awk '/Root window id:/ {print $4}' <<<"$tree")
    [ "$parent" != "$root" ] || break
    frame=$parent
  done
  info=$(xwininfo -id "$frame")
  fwidth=$(awk '/  Width:/ {print $2}' <<<"$info")
  fheight=$(awk '/  Height:/ {print $2}' <<<"$info")
  fleft=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  ftop=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  # the frame's centre less the screen's, in half pixels rounded down
  dx=$(((2 * fleft + fwidth - 640) / 2))
  dy=$(((2 * ftop + fheight - 480) / 2))
}

check_geometry() {
  measure
  echo "e2e: $run: client ${width}x${height}, outer ${fwidth}x${fheight} at ($fleft, $ftop), centre offset ($dx, $dy)"
  [ "$width" = 309 ] || fail "client is $width wide, not 309"
  if [ "$run" = none ] || [ "$run" = dark ]; then
    if [ "$height" != 391 ] || [ "$frame" != "$wid" ]; then
      fail "client is ${width}x${height}, not 309x391 unframed"
    fi
  else
    [ "$frame" != "$wid" ] || fail "$run did not frame the window"
    ((fheight >= 418 && fheight <= 425)) || fail "outer height $fheight is not within 418..425"
  fi
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) || fail "the window is off centre by ($dx, $dy)"
}

# The icon offers every size the artwork is drawn at.
check_icon() {
  local sizes
  sizes=$(xprop -id "$wid" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ')
  echo "e2e: $run: _NET_WM_ICON sizes: $sizes"
  for size in 16 32 48 64; do
    grep -qw "$size" <<<"$sizes" || fail "_NET_WM_ICON has no ${size}x${size} image (has: $sizes)"
  done
}

# The user drags the window once: it stays where it was put, at its size.
check_move() {
  local before="${width}x${height} ${fwidth}x${fheight}"
  xdotool windowmove "$wid" 20 10
  sleep 0.6
  measure
  local first="$fleft,$ftop"
  sleep 0.6
  measure
  echo "e2e: $run: after a move: client ${width}x${height}, outer ${fwidth}x${fheight} at ($fleft, $ftop)"
  [ "${width}x${height} ${fwidth}x${fheight}" = "$before" ] || fail "the size changed after a move: $before -> ${width}x${height} ${fwidth}x${fheight}"
  [ "$first" = "$fleft,$ftop" ] || fail "the window moved by itself after the user's move: $first -> $fleft,$ftop"
  ((dx != 0 || dy != 0)) || fail "the window went back to the centre after the user's move"
}

# The darkest and the lightest grey (0..255) in a part of the window.
grey_range() {  # shot x y width height
  convert "$out/$1.png" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage -colorspace gray \
    -format "%[fx:int(255*minima)] %[fx:int(255*maxima)]\n" info:
}

# The value text's area, cropped, to see whether the reading changed.
value_area() {
  convert "$out/$1.png" -crop "60x16+$((left + 242))+$((top + 280))" +repage "$out/$1-value.png"
}

drive_pickers() {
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

  check_band start 1 "13 13 13" "17 17 17"
  check_band start 3 "163 114 79"
  check_band start 5 "125 101 45" "211 195 116"
  check_band picked 1 "217 210 54"
  check_band picked 2 "156 60 183"
  check_band picked 3 "163 114 79"
  check_band picked 4 "204 34 33"
  check_band picked 5 "125 101 45" "211 195 116"
  check_band picked 6 "163 114 79"
}

# Under a dark scheme the panel stays white and every text on it dark: each
# text's area holds white and near-black.
check_dark_texts() {
  shot dark
  local -a areas=(
    "band1 4 136 26 12" "temp-coeff 4 237 60 12" "credits 200 14 95 36"
    "value-caption 164 282 70 12" "range-caption 164 306 75 12"
    "value 242 280 8 14" "range 170 324 30 14"
  )
  local area name x y w h low high
  for area in "${areas[@]}"; do
    read -r name x y w h <<<"$area"
    read -r low high < <(grey_range dark "$x" "$y" "$w" "$h")
    echo "e2e: dark: $name: darkest $low, lightest $high"
    ((high >= 250)) || fail "the panel behind $name is not white (lightest $high)"
    ((low <= 60)) || fail "the text $name is not dark on the white panel (darkest $low)"
  done
}

for run in $runs; do
  echo "=== e2e: $run ==="
  start_xvfb 91 140 "$out/xvfb-$run.log"
  case $run in
    none)
      start_app env QT_QPA_PLATFORM=xcb
      check_geometry
      check_icon
      drive_pickers
      ;;
    dark)
      # qt6ct's darker scheme, from a settings folder of the run's own,
      # never the user's
      compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null \
        || fail "qt6ct's platform theme is not installed"
      config=$(mktemp -d)
      mkdir -p "$config/qt6ct"
      cat >"$config/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
EOF
      start_app env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config"
      check_geometry
      check_dark_texts
      rm -rf "$config"
      ;;
    *)
      start_wm "$run"
      start_app env QT_QPA_PLATFORM=xcb
      check_geometry
      shot "frame-$run"
      check_icon
      check_move
      ;;
  esac
  kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
  stop_run
done
run=
echo "e2e: passed; screenshots in $out"
