#!/bin/sh
# Installs the build into a scratch prefix, checks the installed files, validates the desktop entry, the
# metainfo and the manual page, moves the installation, and starts the moved launcher with an empty home:
# by itself, with --data-dir, and asked only for its version.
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
         share/kvakovisko/pictures/blank.bmp share/kvakovisko/pictures/zaba/Zaba_0_0@2x.bmp share/kvakovisko/pictures/voda_velka@3x.bmp \
         share/icons/hicolor/32x32@2/apps/kvakovisko.png share/applications/sk.kvakovisko.Kvakovisko.desktop \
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

# Asked for its version, the launcher passes the option on and prepares no folder.
home="$scratch/home-version"
mkdir -p "$home"
version=$(HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 60 "$launcher" --version) || fail "--version failed"
expr "$version" : 'kvakovisko [0-9][0-9.]*$' >/dev/null || fail "--version printed: $version"
[ ! -e "$home/.local" ] || fail "--version prepared the player's folder"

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
echo "1 passed, 0 failed"
