# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts to read the calculator's window in root
# screenshots. The caller sets: out (the screenshot folder), left and top
# (the client area's place on the screen) and fail.
# shellcheck shell=bash disable=SC2154  # out, left and top are the caller's

shot() { import -window root "$out/$1.png"; }

# The colour of the window pixel (x, y) in a screenshot, as "r,g,b".
pixel() {  # shot x y
  local x=$((left + $2)) y=$((top + $3))
  convert "$out/$1.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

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
