#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in a configured and built build folder, has
# lintian check it, installs it with apt, checks what it put on the machine,
# starts the installed program once under Xvfb through its desktop entry,
# renders its manual page, and purges the package again, with anything apt
# brought in for it, checking that none of its files is left.
#   package-check.sh <build folder>
set -euo pipefail

build=$(realpath "${1:?usage: package-check.sh <build folder>}")

fail() { echo "package-check: FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/lib/xserver.sh disable=SC1091
. "$(dirname "$0")/lib/xserver.sh"
# shellcheck source=scripts/lib/windowshots.sh disable=SC1091
. "$(dirname "$0")/lib/windowshots.sh"

# The names come from the build, which writes them for the scripts.
[ -f "$build/veskarn-build.env" ] || fail "$build/veskarn-build.env is missing: configure the build first"
# shellcheck source=/dev/null
. "$build/veskarn-build.env"
: "${VESKARN_TITLE:?} ${VESKARN_APP_ID:?} ${VESKARN_COMMAND:?} ${VESKARN_PACKAGE:?}"
[ -n "${VESKARN_PACKAGE_FILE:-}" ] || fail "the build names no package file (dpkg was missing when it was configured)"
package=$VESKARN_PACKAGE
app_id=$VESKARN_APP_ID
program=/usr/bin/$VESKARN_COMMAND
deb=$build/$VESKARN_PACKAGE_FILE
icon_sizes=(16 22 24 32 48 64 128 256)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -q "$@"; }
installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }

# Installing over a copy the user put there would lose it on removal.
if installed_packages | grep -qx "$package\(:.*\)\?"; then
  fail "$package is already installed; remove it first"
fi

echo "=== package ==="
rm -f "$deb"
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || fail "cpack made no $deb"
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb"

echo "=== lintian ==="
# Errors and warnings fail; information tags are shown. Overridden tags
# (usr/share/lintian/overrides in the package) are not reported.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v '^running with root privileges' >&2) \
  || fail "lintian found errors or warnings in $(basename "$deb")"
echo "  lintian: clean"

before=$(mktemp)
workdir=$(mktemp -d)
installed_packages >"$before"

xvfb=
app=
cleanup() {
  local status=$?
  stop_processes "$app" "$xvfb"
  # Purge the package and exactly the packages that came with it.
  local added
  added=$(comm -13 "$before" <(installed_packages) | tr '\n' ' ')
  if [ -n "$added" ]; then
    echo "=== purge: $added==="
    # shellcheck disable=SC2086 # one word per package
    apt_get purge $added >/dev/null || { echo "package-check: could not purge $added" >&2; status=1; }
  fi
  if ! cmp -s "$before" <(installed_packages); then
    echo "package-check: the installed packages differ from before:" >&2
    diff "$before" <(installed_packages) >&2 || true
    status=1
  fi
  if [ -s "$workdir/files" ]; then
    local file left=0
    while IFS= read -r file; do
      if [ -e "$file" ] && [ ! -d "$file" ]; then echo "package-check: $file is left" >&2; left=1; fi
    done <"$workdir/files"
    if dpkg-query -W -f='${db:Status-Abbrev}\n' "$package" 2>/dev/null | grep -q '^[^u]'; then
      echo "package-check: dpkg still knows $package" >&2
      left=1
    fi
    [ "$left" -eq 0 ] && echo "  nothing of $package is left" || status=1
  fi
  rm -rf "$before" "$workdir"
  exit "$status"
}
trap cleanup EXIT

echo "=== install ==="
apt_get install "$deb" >/dev/null
dpkg-query -L "$package" >"$workdir/files"

# dpkg may be told to skip some paths (path-exclude in /etc/dpkg/dpkg.cfg.d,
# as slim container images do for manual pages): say so rather than "missing".
expect_file() {
  [ -f "$1" ] || fail "$1 is missing${2:+ ($2)}"
  echo "  $1"
}
expect_file "$program"
[ -x "$program" ] || fail "$program is not executable"
[ ! -e /usr/bin/Veskarn ] || [ "$program" = /usr/bin/Veskarn ] || fail "/usr/bin/Veskarn is installed besides $program"
expect_file "/usr/share/applications/$app_id.desktop"
expect_file "/usr/share/metainfo/$app_id.metainfo.xml"
for n in "${icon_sizes[@]}"; do
  icon="/usr/share/icons/hicolor/${n}x${n}/apps/$app_id.png"
  expect_file "$icon"
  file "$icon" | grep -q "PNG image data, $n x $n" || fail "$icon is not a $n x $n PNG"
done
excluded="is dpkg told to leave it out? see /etc/dpkg/dpkg.cfg.d"
expect_file "/usr/share/man/man1/$VESKARN_COMMAND.1.gz" "$excluded"
expect_file "/usr/share/doc/$package/copyright" "$excluded"
expect_file "/usr/share/doc/$package/changelog.Debian.gz" "$excluded"
expect_file "/usr/share/doc/$package/README.md.gz" "$excluded"
# the window's "See README for contact" must lead somewhere
zcat "/usr/share/doc/$package/README.md.gz" | head -n 15 | grep -q "issue tracker" \
  || fail "the installed README does not say at its top how to reach the project"

echo "=== manual page ==="
# man must find the installed page by the command's name. It is then
# formatted from that file (-l): found by name, and run as root, man would
# also save a formatted copy in /var/cache/man, which outlives the package
# and which man converts for readers in other locales (a UTF-8 copy read in
# the C locale shows "O ?5%").
page=$(man -w "$VESKARN_COMMAND") || fail "man finds no page for $VESKARN_COMMAND"
[ "$page" = "/usr/share/man/man1/$VESKARN_COMMAND.1.gz" ] || fail "man finds $page for $VESKARN_COMMAND"
# man writes to a pipe without a pager; MANWIDTH fixes the line length.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$workdir/man.txt" 2>"$workdir/man.err" \
  || { cat "$workdir/man.err" >&2; fail "man $VESKARN_COMMAND failed"; }
[ ! -s "$workdir/man.err" ] || { cat "$workdir/man.err" >&2; fail "man $VESKARN_COMMAND warned"; }
grep -q "^ *$VESKARN_COMMAND - " "$workdir/man.txt" || fail "man $VESKARN_COMMAND shows no NAME line"
grep -q "^EXIT STATUS" "$workdir/man.txt" || fail "man $VESKARN_COMMAND shows no EXIT STATUS"
# and as a C locale shows it: plain ASCII, no "?" or "<Omega>" for a sign
LC_ALL=C MANWIDTH=80 man -l "$page" >"$workdir/man-c.txt" 2>&1 || fail "LC_ALL=C man $VESKARN_COMMAND failed"
if LC_ALL=C grep -n '[^[:print:][:space:]]\|?\|<[[:alnum:]_-]*>' "$workdir/man-c.txt" >&2; then
  fail "LC_ALL=C man $VESKARN_COMMAND shows the lines above unreadably"
fi
grep -q "4.7K ohm +-5%" "$workdir/man-c.txt" || fail "LC_ALL=C man $VESKARN_COMMAND does not write the ohm sign as ohm"
echo "  man $VESKARN_COMMAND: $(grep -m1 "^ *$VESKARN_COMMAND - " "$workdir/man.txt" | sed 's/^ *//'), $(wc -l <"$workdir/man.txt") lines"

echo "=== start ==="
start_xvfb "$workdir/xvfb.log"

# Start it as a desktop does: the entry's command line, split into words
# and found on the PATH, never run through a shell. Our entry's line is
# plain words; quoting, escapes and field codes other than the file and URL
# ones (dropped: no file is opened) are refused rather than guessed at.
desktop_entry="/usr/share/applications/$app_id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop_entry")
[ "$(grep -c '^Exec=' "$desktop_entry")" -eq 1 ] || fail "$desktop_entry has not exactly one Exec line"
case $exec_line in
  *[\"\'\\\`\$]* | *%[!fFuU]* | *%) fail "the check does not handle this Exec line: $exec_line" ;;
esac
read -r -a exec_words <<<"$exec_line"
words=()
for word in "${exec_words[@]}"; do
  case $word in %[fFuU]) ;; *) words+=("$word") ;; esac
done
((${#words[@]})) || fail "$desktop_entry has an empty Exec line"
[ "$(command -v "${words[0]}")" = "$program" ] || fail "the desktop entry runs '${words[0]}', not $program"
(cd "$workdir" && exec env QT_QPA_PLATFORM=xcb "${words[@]}" >"$workdir/veskarn.log" 2>&1) &
app=$!

find_window "$app" "$VESKARN_TITLE"
kill -0 "$app" 2>/dev/null || fail "the installed program ended by itself"
echo "  window '$VESKARN_TITLE' is up"

# There is no window manager to ask it to close: end it as a session does.
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 143 ] || { cat "$workdir/veskarn.log" >&2; fail "the program ended with status $status on SIGTERM"; }

echo "package-check: passed ($(basename "$deb"))"
