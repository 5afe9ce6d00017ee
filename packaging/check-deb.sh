#!/bin/sh
# Builds the Debian package with CPack, has lintian judge it (no error, no warning), checks its layout,
# installs it into a scratch root with dpkg (no network: the root is empty, the host provides the libraries),
# starts the installed game offscreen with an empty home, reads its manual page and removes it again.
set -eu
build=$1
source=$2
. "$source/run-installed.sh"
scratch=$(mktemp -d)
trap 'stop_game; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/pkg/kvakovisko_*.deb)

# Debian's own checker: tags of errors and warnings fail; overrides and information are not shown.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
sed 's/^/lintian: /' "$scratch/lintian.log"
[ "${status:-0}" -eq 0 ] || fail "lintian failed (exit $status)"
if grep -q '^[EW]: ' "$scratch/lintian.log"; then fail "lintian reported errors or warnings"; fi

# Games where Debian keeps them; the program stripped, its debugging information in the dbgsym package.
dpkg-deb -f "$deb" Section | grep -qx games || fail "section is not games"
dpkg-deb -c "$deb" >"$scratch/contents"
grep -q ' \./usr/games/kvakovisko$' "$scratch/contents" || fail "no /usr/games/kvakovisko"
if grep -q ' \./usr/bin/' "$scratch/contents"; then fail "something in /usr/bin"; fi
dpkg-deb -x "$deb" "$scratch/x"
game="$scratch/x/usr/libexec/kvakovisko/kvakovisko"
if readelf -S "$game" | grep -q '\.debug_info'; then fail "the game is not stripped"; fi
build_id=$(readelf -n "$game" | sed -n 's/^ *Build ID: *//p')
[ -n "$build_id" ] || fail "the game has no build id"
ddeb=$(ls "$scratch"/pkg/kvakovisko-dbgsym_*.ddeb)
dpkg-deb -c "$ddeb" | grep -q "usr/lib/debug/.build-id/$(echo "$build_id" | cut -c1-2)/$(echo "$build_id" | cut -c3-).debug" ||
  fail "the dbgsym package has no debugging information for the game"

# Installed into an empty root by dpkg itself.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; fail "dpkg could not install the package"; }
dpkg --root="$root" -L kvakovisko | grep -qx /usr/games/kvakovisko || fail "dpkg does not list /usr/games/kvakovisko"
launcher="$root/usr/games/kvakovisko"

expect_man_page_clean "$root/usr/share/man/man6/kvakovisko.6.gz"
if command -v man >/dev/null 2>&1; then
  MANWIDTH=80 man -l "$root/usr/share/man/man6/kvakovisko.6.gz" 2>&1 | grep -q 'kvakovisko - hop a frog' ||
    fail "man does not show the manual page"
fi

home="$scratch/home"
mkdir -p "$home"
HOME="$home" timeout 60 "$launcher" --help | grep -q -- '--data-dir <dir>' || fail "--help"
start_game "$home" "$launcher"
expect_running_in "$home/.local/share/kvakovisko"
expect_pictures_link "$home/.local/share/kvakovisko" "$root/usr/share/kvakovisko/pictures"

# Removed by dpkg, it leaves no file behind.
dpkg --root="$root" -r kvakovisko >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r"; }
left=$(find "$root" ! -type d ! -path "$root/var/*")
[ -z "$left" ] || fail "left behind after removal: $left"
echo "1 passed, 0 failed"
