# SPDX-License-Identifier: MIT
# Sourced by the scripts that drive the real program under an X server: they
# find its window, measure it, take screenshots of it and read them, and end
# what they started. Nothing here sleeps for a fixed time: each step waits,
# within a bound, for what it needs to see (a window mapped, a property set,
# a screenshot showing a change).
#
# The caller sets: out (the screenshot folder) and fail (reports and exits).
# find_window sets wid; measure sets the client area's left, top, width and
# height and the frame's fleft, ftop, fwidth, fheight, which the screenshot
# readers below use.
# The measures are set for the caller, and out is the caller's:
# shellcheck shell=bash disable=SC2034,SC2154

# --- waiting ----------------------------------------------------------------
# Runs the command every 50 ms until it succeeds; false once the seconds
# (a decimal fraction allowed) have passed without success.
poll() {  # seconds command...
  local whole=${1%.*} fraction=
  [[ $1 != *.* ]] || fraction=${1#*.}
  fraction=${fraction}000000
  local limit=$((${whole:-0} * 1000000 + 10#${fraction:0:6})) start=${EPOCHREALTIME/./}
  shift
  until "$@"; do
    ((${EPOCHREALTIME/./} - start < limit)) || return 1
    sleep 0.05
  done
}

# The same, failing with the message when the time runs out.
wait_for() {  # seconds "what did not happen" command...
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "$what (waited ${seconds} s)"
}

# --- processes --------------------------------------------------------------
# Ends the processes and waits until each is gone: the shell's own children
# are reaped, the others (a daemon that forked) polled for.
stop_processes() {  # pid...
  local pid
  for pid in "$@"; do [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    [ -n "$pid" ] || continue
    wait "$pid" 2>/dev/null || true
    poll 5 gone "$pid" || echo "warning: process $pid did not end" >&2
  done
}
gone() {  # pid: no such process, or only its zombie
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
  [[ $state == Z* ]]
}

# --- the window ---------------------------------------------------------------
# The program's mapped top-level window, found by its process id, and its
# title checked. Sets wid.
find_window() {  # pid title
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1) \
    || fail "the program showed no window"
  local got
  got=$(xdotool getwindowname "$wid")
  [ "$got" = "$2" ] || fail "the window's title is '$got', not '$2'"
}

# How many windows of the process other than the main one are mapped: open
# lists, menus, dialogs and notices.
other_windows() {  # pid
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -cvx "$wid" || true
}
others_are() {  # pid count
  [ "$(other_windows "$1")" -eq "$2" ]
}

# Sets: left top width height (the client area on the screen), extents
# ("left right top bottom" of the window manager's frame, zeros without one)
# and fleft ftop fwidth fheight (the window with its frame).
measure() {
  # xwininfo, not xdotool getwindowgeometry: this xdotool adds the client's
  # offset inside a window manager's frame to its place on the screen once
  # more.
  local info
  info=$(xwininfo -id "$wid")
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  width=$(awk '/  Width:/ {print $2}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/^.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
  local el=0 er=0 et=0 eb=0
  [ -z "$extents" ] || read -r el er et eb <<<"$extents"
  extents="$el $er $et $eb"
  fleft=$((left - el)) ftop=$((top - et))
  fwidth=$((width + el + er)) fheight=$((height + et + eb))
}

# --- screenshots ------------------------------------------------------------
# The value text's area in the client: x y width height.
value_box=(242 280 60 16)

# Each band's colour as the artwork shades it, "low r g b / high r g b";
# "body" is the resistor's own colour where a band shows none.
declare -A band_colours=(
  [black]="13 13 13 / 17 17 17"
  [body]="163 114 79 / 163 114 79"
  [red]="204 34 33 / 204 34 33"
  [yellow]="217 210 54 / 217 210 54"
  [violet]="156 60 183 / 156 60 183"
  [gold]="125 101 45 / 211 195 116"
)
# Where each strip's band is sampled: the middle of the band section, at the
# strip's top plus 5.
band_x=112
band_tops=(127 148 169 190 211 232)

# A screenshot of the whole screen, kept as <out>/<name>.png. Without the
# time stamps ImageMagick would add, the same pixels give the same bytes.
shot() { import -window root -define png:exclude-chunks=date,time "$out/$1.png"; }

# True when two of these screenshots hold the same pixels.
same_pixels() {  # file file
  cmp -s "$1" "$2"
}

# Takes the screenshot once the screen has settled (two takes in a row the
# same) and shows what the step should show: the test, given as a command
# that gets the take's name, must pass on it. Fails after the seconds.
shot_when() {  # name seconds "what did not show" test...
  local name=$1 seconds=$2 what=$3
  shift 3
  rm -f "$out/.$name-previous.png"
  poll "$seconds" settled_take "$name" "$@" || {
    mv -f "$out/.$name-previous.png" "$out/$name.png" 2>/dev/null
    fail "$what (waited ${seconds} s; the last screen is $out/$name.png)"
  }
  rm -f "$out/.$name-previous.png"
}
settled_take() {  # name test...
  local name=$1 take=$out/$1.png previous=$out/.$1-previous.png
  shift
  shot "$name" || return 1
  if [ -f "$previous" ] && same_pixels "$previous" "$take" && "$@" "$name"; then
    return 0
  fi
  mv -f "$take" "$previous"
  return 1
}
# Tests for shot_when.
painted() {  # name: the client area holds more than one colour
  [ "$(convert "$out/$1.png" -crop "${width}x${height}+${left}+${top}" +repage -format '%k' info:)" -gt 1 ]
}
differs_from() {  # other name
  ! same_pixels "$out/$1.png" "$out/$2.png"
}
value_differs_from() {  # other name
  ! cmp -s <(value_pixels "$1") <(value_pixels "$2")
}
anything() { true; }

# The colour of the window pixel (x, y) in a screenshot, as "r,g,b".
pixel() {  # shot x y
  local x=$((left + $2)) y=$((top + $3))
  convert "$out/$1.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

# The value text's area, as raw pixels.
value_pixels() {  # shot
  convert "$out/$1.png" -crop "${value_box[2]}x${value_box[3]}+$((left + value_box[0]))+$((top + value_box[1]))" +repage rgb:-
}

# The darkest and the lightest grey (0..255) in a part of the window.
grey_range() {  # shot x y width height
  convert "$out/$1.png" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage -colorspace gray \
    -format "%[fx:int(255*minima)] %[fx:int(255*maxima)]\n" info:
}

# Empty when the strip's band shows the colour (within the shading of the
# artwork, ±6), else what it shows instead.
band_mismatch() {  # shot slot colour
  local got
  got=$(pixel "$1" "$band_x" $((band_tops[$2 - 1] + 5)))
  local -a c lo hi
  IFS=, read -r -a c <<<"$got"
  local range=${band_colours[$3]:?unknown band colour $3}
  read -r -a lo <<<"${range% / *}"
  read -r -a hi <<<"${range#* / }"
  local i
  for i in 0 1 2; do
    if ((c[i] < lo[i] - 6 || c[i] > hi[i] + 6)); then
      echo "strip $2 shows ($got), expected $3 (${lo[*]} to ${hi[*]})"
      return
    fi
  done
}

# True when the strips show the colours, "slot:colour" each.
bands_show() {  # slot:colour... shot
  local shot=${*: -1} pair
  for pair in "${@:1:$#-1}"; do
    [ -z "$(band_mismatch "$shot" "${pair%%:*}" "${pair#*:}")" ] || return 1
  done
}

# Fails unless the strips show the colours.
check_bands() {  # shot slot:colour...
  local shot=$1 pair why
  shift
  for pair in "$@"; do
    why=$(band_mismatch "$shot" "${pair%%:*}" "${pair#*:}")
    [ -z "$why" ] || fail "$shot: $why"
  done
}
