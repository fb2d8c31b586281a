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

# --- the start of a run -----------------------------------------------------
# Reads the common arguments of an e2e script: the program (exe) and the
# screenshot folder (out, made; by default the script's name beside the
# program), and the build's VESKARN_TITLE from veskarn-build.env beside the
# program. fail, from here on, names the script and the run (run=…).
begin_run() {  # script program [folder]
  run_script=$1
  fail() { echo "$run_script: FAIL${run:+ ($run)}: $*" >&2; exit 1; }
  exe=$(realpath "${2:?usage: $1 <path to Veskarn> [folder for screenshots]}")
  out=${3:-$(dirname "$exe")/$1}
  mkdir -p "$out"
  out=$(realpath "$out")
  [ -x "$exe" ] || fail "no program at $exe"
  local env_file
  env_file="$(dirname "$exe")/veskarn-build.env"
  [ -f "$env_file" ] || fail "no $env_file beside the program"
  # shellcheck source=/dev/null
  . "$env_file"
}

# qt6ct's darker colour scheme, in a settings folder of the run's own (never
# the user's): run the program with XDG_CONFIG_HOME=folder and
# QT_QPA_PLATFORMTHEME=qt6ct.
write_dark_scheme() {  # folder
  compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null \
    || fail "qt6ct's platform theme is not installed"
  mkdir -p "$1/qt6ct"
  cat >"$1/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
}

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
# Ends the processes and waits until each is gone, killing one that is still
# there after 5 s: the shell's own children are reaped, the others (a daemon
# that forked) polled for. Empty arguments are skipped.
stop_processes() {  # pid...
  local pid
  for pid in "$@"; do [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    [ -n "$pid" ] || continue
    if ! poll 5 gone "$pid"; then
      echo "warning: process $pid did not end; killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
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
  # more. Read with the shell's own means: this runs in polls.
  local line
  while IFS= read -r line; do
    case $line in
      *"Absolute upper-left X:"*) left=${line##* } ;;
      *"Absolute upper-left Y:"*) top=${line##* } ;;
      "  Width:"*) width=${line##* } ;;
      "  Height:"*) height=${line##* } ;;
    esac
  done < <(xwininfo -id "$wid")
  local el=0 er=0 et=0 eb=0
  if [[ $(xprop -id "$wid" _NET_FRAME_EXTENTS) =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+)$ ]]; then
    el=${BASH_REMATCH[1]} er=${BASH_REMATCH[2]} et=${BASH_REMATCH[3]} eb=${BASH_REMATCH[4]}
  fi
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

# The value text's area, as raw pixels.
value_pixels() {  # shot
  convert "$out/$1.png" -crop "${value_box[2]}x${value_box[3]}+$((left + value_box[0]))+$((top + value_box[1]))" +repage rgb:-
}

# The darkest and the lightest grey (0..255) in a part of the window.
grey_range() {  # shot x y width height
  convert "$out/$1.png" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage -colorspace gray \
    -format "%[fx:int(255*minima)] %[fx:int(255*maxima)]\n" info:
}

# Empty when each strip's band shows its colour, "slot:colour" each (within
# the shading of the artwork, ±6), else what the first one shows instead.
# One convert reads every band.
band_mismatch() {  # shot slot:colour...
  local shot=$1 pair format=
  shift
  local -a pairs=("$@") shown
  for pair in "${pairs[@]}"; do
    local x=$((left + band_x)) y=$((top + band_tops[${pair%%:*} - 1] + 5))
    format+="%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)] "
  done
  read -r -a shown < <(convert "$out/$shot.png" -format "$format\n" info:)
  local i j slot colour range
  local -a c lo hi
  for i in "${!pairs[@]}"; do
    slot=${pairs[i]%%:*} colour=${pairs[i]#*:}
    range=${band_colours[$colour]:?unknown band colour $colour}
    IFS=, read -r -a c <<<"${shown[i]:-}"
    read -r -a lo <<<"${range% / *}"
    read -r -a hi <<<"${range#* / }"
    for j in 0 1 2; do
      if ((${c[j]:--99} < lo[j] - 6 || ${c[j]:--99} > hi[j] + 6)); then
        echo "strip $slot shows (${shown[i]:-nothing}), expected $colour (${lo[*]} to ${hi[*]})"
        return
      fi
    done
  done
}

# True when the strips show the colours; for shot_when, which adds the shot.
bands_show() {  # slot:colour... shot
  [ -z "$(band_mismatch "${@: -1}" "${@:1:$#-1}")" ]
}

# Fails unless the strips show the colours.
check_bands() {  # shot slot:colour...
  local why
  why=$(band_mismatch "$@")
  [ -z "$why" ] || fail "$1: $why"
}
