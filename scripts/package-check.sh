#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in a configured and built build folder, installs
# it with apt, checks what it put on the machine, starts the installed program
# once under Xvfb through its desktop entry, and removes the package again,
# with anything apt brought in for it.
#   package-check.sh <build folder>
set -euo pipefail

build=$(realpath "${1:?usage: package-check.sh <build folder>}")
package=veskarn
app_id=io.github.veskarn.veskarn
icon_sizes=(16 22 24 32 48 64 128 256)

fail() { echo "package-check: FAIL: $*" >&2; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -q "$@"; }
installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }

# Installing over a copy the user put there would lose it on removal.
if installed_packages | grep -qx "$package\(:.*\)\?"; then
  fail "$package is already installed; remove it first"
fi

echo "=== package ==="
rm -f "$build/${package}"_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build/${package}"_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no ${package}_*.deb in $build"
deb=${debs[0]}
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

before=$(mktemp)
workdir=$(mktemp -d)
installed_packages >"$before"

display=
xvfb=
app=
cleanup() {
  local status=$?
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  # Remove the package and exactly the packages that came with it.
  local added
  added=$(comm -13 "$before" <(installed_packages) | tr '\n' ' ')
  if [ -n "$added" ]; then
    echo "=== remove: $added==="
    # shellcheck disable=SC2086 # one word per package
    apt_get remove $added >/dev/null || { echo "package-check: could not remove $added" >&2; status=1; }
  fi
  if ! cmp -s "$before" <(installed_packages); then
    echo "package-check: the installed packages differ from before:" >&2
    diff "$before" <(installed_packages) >&2 || true
    status=1
  fi
  rm -rf "$before" "$workdir"
  exit "$status"
}
trap cleanup EXIT

echo "=== install ==="
apt_get install "$deb" >/dev/null

expect_file() { [ -f "$1" ] || fail "$1 is missing"; echo "  $1"; }
expect_file /usr/bin/Veskarn
[ -x /usr/bin/Veskarn ] || fail "/usr/bin/Veskarn is not executable"
expect_file "/usr/share/applications/$app_id.desktop"
expect_file "/usr/share/metainfo/$app_id.metainfo.xml"
for n in "${icon_sizes[@]}"; do
  icon="/usr/share/icons/hicolor/${n}x${n}/apps/$app_id.png"
  expect_file "$icon"
  file "$icon" | grep -q "PNG image data, $n x $n" || fail "$icon is not a $n x $n PNG"
done

echo "=== start ==="
# shellcheck source=scripts/xserver.sh
. "$(dirname "$0")/xserver.sh"
start_xvfb 141 190 "$workdir/xvfb.log"

# Start it as a desktop does: the entry's command, found on the PATH.
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
[ "$(command -v "$command")" = /usr/bin/Veskarn ] || fail "the desktop entry runs '$command', not /usr/bin/Veskarn"
(cd "$workdir" && exec env QT_QPA_PLATFORM=xcb "$command" >"$workdir/veskarn.log" 2>&1) &
app=$!

timeout 20 xdotool search --sync --onlyvisible --name '^Veskarn v1\.1$' >/dev/null \
  || { cat "$workdir/veskarn.log" >&2; fail "no window titled 'Veskarn v1.1' appeared"; }
kill -0 "$app" 2>/dev/null || fail "the installed program ended by itself"
echo "  window 'Veskarn v1.1' is up"

# There is no window manager to ask it to close: end it as a session does.
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 143 ] || { cat "$workdir/veskarn.log" >&2; fail "the program ended with status $status on SIGTERM"; }

echo "package-check: passed ($(basename "$deb"))"
