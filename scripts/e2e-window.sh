#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb): once on the bare
# server, where it is driven with keys and what is on the screen is checked;
# once under each window manager, where the frame of the first show is
# measured (outer height, centring) and the window is moved once; and once
# with the qt6ct dark colour scheme, where the texts must stay dark on the
# white panel. The bare run ends by taking the X server away.
#   e2e-window.sh <path to Veskarn> <folder for screenshots> [runs]
# runs: any of "none metacity openbox xfwm4 dark" (all by default). The
# window title comes from the build folder's veskarn-build.env.
set -euo pipefail

run=
# shellcheck source=scripts/lib/windowshots.sh disable=SC1091
. "$(dirname "$0")/lib/windowshots.sh"
begin_run e2e-window "${1:-}" "${2:-e2e-window}"
runs=${3:-none metacity openbox xfwm4 dark}
title=$VESKARN_TITLE
# shellcheck source=scripts/lib/xserver.sh disable=SC1091
. "$(dirname "$0")/lib/xserver.sh"

app=
wm=
bus=
xvfb=
stop_run() {
  stop_processes "$app" "$wm" "$bus" "$xvfb"
  app='' wm='' bus='' xvfb=
}
trap stop_run EXIT

# Starts a window manager on the display and waits until it has taken over.
# Xvfb resets itself when its last client leaves, and a window manager that
# connects during the reset fails at once: such a start is tried again, once
# the server answers again.
start_wm() {
  local attempt
  for attempt in 1 2 3; do
    launch_wm "$1"
    if poll 10 wm_ready && kill -0 "$wm" 2>/dev/null; then
      return
    fi
    echo "e2e-window: $1 did not start (attempt $attempt):" >&2
    cat "$out/$1.log" >&2
    stop_processes "$wm" "$bus"
    wm='' bus=
    poll 5 xdpyinfo >/dev/null 2>&1 || true
  done
  fail "$1 did not take over the display"
}
# The window manager has announced itself, or has ended.
wm_ready() {
  kill -0 "$wm" 2>/dev/null || return 0
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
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

# Starts the program and waits until its window is mapped and, under a window
# manager, framed, fitted to the frame and centred, without changing further.
start_app() {
  "$@" "$exe" >"$out/veskarn-$run.log" 2>&1 &
  app=$!
  find_window "$app" "$title"
  placed=
  poll 10 placed_and_still || true  # check_geometry says what is wrong
}

# Sets: dx dy, the frame's centre less the screen's, in half pixels rounded
# down.
measure_centre() {
  measure
  dx=$(((2 * fleft + fwidth - 640) / 2))
  dy=$(((2 * ftop + fheight - 480) / 2))
}

# What check_geometry wants, silently.
geometry_ok() {
  ((width == 309)) || return 1
  if [ "$run" = none ] || [ "$run" = dark ]; then
    ((height == 391)) && [ "$extents" = "0 0 0 0" ] || return 1
  else
    [ "$extents" != "0 0 0 0" ] && ((fheight >= 418 && fheight <= 425)) || return 1
  fi
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}
# The window is where it belongs and the same as at the last look.
placed_and_still() {
  measure_centre
  local now="$left $top $width $height $extents"
  [ "$now" = "$placed" ] && geometry_ok && return 0
  placed=$now
  return 1
}

check_geometry() {
  measure_centre
  echo "e2e-window: $run: client ${width}x${height}, outer ${fwidth}x${fheight} at ($fleft, $ftop), centre offset ($dx, $dy)"
  [ "$width" = 309 ] || fail "client is $width wide, not 309"
  if [ "$run" = none ] || [ "$run" = dark ]; then
    if [ "$height" != 391 ] || [ "$extents" != "0 0 0 0" ]; then
      fail "client is ${width}x${height} with frame extents ($extents), not 309x391 unframed"
    fi
  else
    [ "$extents" != "0 0 0 0" ] || fail "$run did not frame the window"
    ((fheight >= 418 && fheight <= 425)) || fail "outer height $fheight is not within 418..425"
  fi
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) || fail "the window is off centre by ($dx, $dy)"
}

# The icon offers every size the artwork is drawn at.
check_icon() {
  local sizes
  sizes=$(xprop -id "$wid" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ')
  echo "e2e-window: $run: _NET_WM_ICON sizes: $sizes"
  for size in 16 32 48 64; do
    grep -qw "$size" <<<"$sizes" || fail "_NET_WM_ICON has no ${size}x${size} image (has: $sizes)"
  done
}

# The user drags the window once: it stays where it was put, at its size.
check_move() {
  local before="${width}x${height} ${fwidth}x${fheight}" centred="$fleft,$ftop"
  xdotool windowmove "$wid" 20 10
  placed=
  wait_for 10 "the window did not move" moved_and_still "$centred"
  local first="$fleft,$ftop"
  # It must not move again by itself: the one wait that watches for
  # something not to happen, for half a second.
  poll 0.5 moved_since "$first" || true
  measure_centre
  echo "e2e-window: $run: after a move: client ${width}x${height}, outer ${fwidth}x${fheight} at ($fleft, $ftop)"
  [ "${width}x${height} ${fwidth}x${fheight}" = "$before" ] || fail "the size changed after a move: $before -> ${width}x${height} ${fwidth}x${fheight}"
  [ "$first" = "$fleft,$ftop" ] || fail "the window moved by itself after the user's move: $first -> $fleft,$ftop"
  ((dx != 0 || dy != 0)) || fail "the window went back to the centre after the user's move"
}
moved_and_still() {  # "left,top" before the move
  measure_centre
  local now="$fleft,$ftop ${width}x${height}"
  [ "$fleft,$ftop" != "$1" ] && [ "$now" = "$placed" ] && return 0
  placed=$now
  return 1
}
moved_since() {  # "left,top"
  measure_centre
  [ "$fleft,$ftop" != "$1" ]
}

# The value text's area, cropped, to see whether the reading changed.
value_area() {
  value_pixels "$1" | convert -size "${value_box[2]}x${value_box[3]}" -depth 8 rgb:- "$out/$1-value.png"
}

drive_pickers() {
  shot_when start 10 "the window was not painted" painted
  value_area start

  # Focus the first picker by opening and closing its list, then pick with
  # keys in the closed boxes: Yellow, Purple, (None stays), Red.
  xdotool mousemove --window "$wid" 230 139 click 1
  wait_for 10 "the first picker's list did not open" others_are "$app" 1
  xdotool key Escape
  wait_for 10 "the first picker's list did not close" others_are "$app" 0
  xdotool key Down Down Down Down Tab Down Down Down Down Down Down Down Tab Tab Down Down
  shot_when picked 10 "the picked bands did not show" bands_show 1:yellow 2:violet 4:red
  value_area picked

  if ! value_differs_from start picked; then
    fail "the value text did not change after picking bands"
  fi

  check_bands start 1:black 3:body 5:gold
  check_bands picked 1:yellow 2:violet 3:body 4:red 5:gold 6:body
}

# The X server goes away under the open window: the program ends with 1 and
# Qt's message, as its manual page says.
check_server_gone() {
  stop_processes "$xvfb"
  xvfb=
  local status=0
  wait_for 10 "the program outlived its X server" gone "$app"
  wait "$app" || status=$?
  app=
  ((status == 1)) || fail "the program ended with $status, not 1, when its X server went away"
  grep -q "X11 connection broke" "$out/veskarn-$run.log" \
    || fail "the program did not say that its X server went away"
  echo "e2e-window: $run: the X server went away: exit $status, $(grep -m1 "X11 connection broke" "$out/veskarn-$run.log")"
}

# Under a dark scheme the panel stays white and every text on it dark: each
# text's area holds white and near-black.
check_dark_texts() {
  shot_when dark 10 "the window was not painted" painted
  local -a areas=(
    "band1 4 136 26 12" "temp-coeff 4 237 60 12" "credits 200 14 95 36"
    "value-caption 164 282 70 12" "range-caption 164 306 75 12"
    "value ${value_box[0]} ${value_box[1]} 8 14" "range 170 324 30 14"
  )
  local area name x y w h low high
  for area in "${areas[@]}"; do
    read -r name x y w h <<<"$area"
    read -r low high < <(grey_range dark "$x" "$y" "$w" "$h")
    echo "e2e-window: dark: $name: darkest $low, lightest $high"
    ((high >= 250)) || fail "the panel behind $name is not white (lightest $high)"
    ((low <= 60)) || fail "the text $name is not dark on the white panel (darkest $low)"
  done
}

for run in $runs; do
  echo "=== e2e-window: $run ==="
  start_xvfb "$out/xvfb-$run.log"
  case $run in
    none)
      start_app env QT_QPA_PLATFORM=xcb
      check_geometry
      check_icon
      drive_pickers
      kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
      check_server_gone
      ;;
    dark)
      config=$(mktemp -d)
      write_dark_scheme "$config"
      start_app env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$config"
      check_geometry
      check_dark_texts
      rm -rf "$config"
      ;;
    *)
      start_wm "$run"
      start_app env QT_QPA_PLATFORM=xcb
      check_geometry
      shot_when "frame-$run" 10 "the framed window was not painted" painted
      check_icon
      check_move
      ;;
  esac
  [ -z "$app" ] || kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
  stop_run
done
run=
echo "e2e-window: passed; screenshots in $out"
