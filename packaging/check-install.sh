#!/bin/sh
# Installs the build into a scratch prefix, checks the installed files, validates the desktop entry, the
# metainfo and the manual page, moves the installation, and starts the moved launcher with an empty home:
# by itself, with --data-dir (also a name that is not UTF-8), and with lines it does not play with.
set -eu
build=$1
source=$2
. "$source/run-installed.sh"
scratch=$(mktemp -d)
trap 'stop_game; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kvakovisko libexec/kvakovisko/kvakovisko libexec/kvakovisko/libkvakovisko_sound.so share/kvakovisko/pictures/zaba/Zaba_0_0.bmp \
         share/kvakovisko/pictures/blank.bmp share/applications/sk.kvakovisko.Kvakovisko.desktop \
         share/metainfo/sk.kvakovisko.Kvakovisko.metainfo.xml share/icons/hicolor/scalable/apps/kvakovisko.svg \
         share/icons/hicolor/16x16/apps/kvakovisko.png share/icons/hicolor/256x256/apps/kvakovisko.png \
         share/man/man6/kvakovisko.6.gz share/doc/kvakovisko/copyright share/doc/kvakovisko/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/kvakovisko" ] || fail "launcher not executable"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/sk.kvakovisko.Kvakovisko.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/sk.kvakovisko.Kvakovisko.metainfo.xml" || fail "metainfo"
fi
expect_man_page_clean "$prefix/share/man/man6/kvakovisko.6.gz"

# The installation moves with its folder: the launcher finds the game relative to itself.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"
launcher="$prefix/bin/kvakovisko"
pictures="$prefix/share/kvakovisko/pictures"

# A line the game does not play with is answered by the game, with its status, and the launcher prepares no
# folder for it: neither the player's nor the one --data-dir names. Each case: the status, then the options.
home="$scratch/home-answered"
mkdir -p "$home/here"
cd "$home/here"
while read -r status options; do
  set +e
  # shellcheck disable=SC2086
  HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 60 "$launcher" $options >"$home/out" 2>&1
  got=$?
  set -e
  [ "$got" = "$status" ] || { cat "$home/out" >&2; fail "$options: status $got, not $status"; }
  [ ! -e "$home/.local" ] || fail "$options prepared the player's folder"
  [ -z "$(ls -A "$home/here")" ] || fail "$options prepared a folder: $(ls -A "$home/here")"
done <<'CASES'
0 --version
0 -vh
0 -hv
0 --data-dir=scores --help
0 --data-dir scores --version
2 --data-dir=scores --bogus
2 --data-dir scores extra
2 --data-dir=
CASES
version=$(HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 60 "$launcher" --version) || fail "--version failed"
expr "$version" : 'kvakovisko [0-9][0-9.]*$' >/dev/null || fail "--version printed: $version"

# By itself it plays in the player's folder, with the pictures linked there.
home="$scratch/home"
mkdir -p "$home"
start_game "$home" "$launcher"
expect_running_in "$home/.local/share/kvakovisko"
expect_pictures_link "$home/.local/share/kvakovisko" "$pictures"

# With --data-dir (relative to where it starts) it prepares that folder and the game plays there.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
start_game "$home" "$launcher" --data-dir scores
expect_running_in "$scratch/elsewhere/scores"
expect_pictures_link "$scratch/elsewhere/scores" "$pictures"

# A folder whose name is not UTF-8 is prepared and entered as the very bytes it was given.
odd=$(printf 'dir\377')
start_game "$home" "$launcher" --data-dir "$odd"
expect_running_in "$scratch/elsewhere/$odd"
expect_pictures_link "$scratch/elsewhere/$odd" "$pictures"
echo "1 passed, 0 failed"
