# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the runs that drive a search dialog under Xvfb (no window
# manager): the opening they share, starting the program with a dialog open,
# and the dialog's screenshot.
#   begin_dialog_run <script> <screen> <path to Veskarn> [folder]
# reads the arguments (begin_run), starts Xvfb with the given screen, and
# gives the run a settings folder of its own (config), removed at the end
# with the program and the server.
# The caller reads what is set here (config, dialog, app):
# shellcheck disable=SC2034

here_lib=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/lib/windowshots.sh
. "$here_lib/windowshots.sh"
# shellcheck source=scripts/lib/xserver.sh
. "$here_lib/xserver.sh"

begin_dialog_run() {  # script screen program [folder]
  local script=$1 screen=$2
  shift 2
  begin_run "$script" "$@"
  app=
  xvfb=
  dialog=
  config=$(mktemp -d)
  trap 'stop_processes "$app" "$xvfb"; rm -rf "$config"' EXIT
  start_xvfb "$out/xvfb.log" "$screen"
}

# Starts the program with the run's settings, gives the first picker the
# keys (its list opened and closed), then opens the dialog with its key and
# sets dialog. The program's own arguments come from dialog_arguments.
dialog_arguments=()
open_dialog() {  # key title scale environment...
  local key=$1 title=$2 scale=$3
  shift 3
  env "$@" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb "$exe" \
    "${dialog_arguments[@]}" >"$out/veskarn.log" 2>&1 &
  app=$!
  find_window "$app" "$VESKARN_TITLE"
  measure
  xdotool mousemove --window "$wid" $((230 * scale)) $((139 * scale)) click 1
  wait_for 10 "the first picker's list did not open" others_are "$app" 1
  xdotool key Escape
  wait_for 10 "the first picker's list did not close" others_are "$app" 0
  xdotool key "$key"
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) \
    || fail "$key showed no dialog"
}

# Ends the program, keeping the X server for the next start.
close_program() {
  stop_processes "$app"
  app=
}

# Waits until the screen stops changing: the answers of the fields as they
# are, not a search still running.
settle() {
  shot_when .settled 20 "the screen did not settle" anything
  rm -f "$out/.settled.png"
}

# Takes the dialog alone once the screen has settled.
dialog_shot() {  # name
  shot_when ".screen-$1" 20 "the screen did not settle for $1" anything
  rm -f "$out/.screen-$1.png"
  import -window "$dialog" -define png:exclude-chunks=date,time "$out/$1.png"
  echo "$run_script: $out/$1.png"
}
