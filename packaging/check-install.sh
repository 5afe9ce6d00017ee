#!/bin/sh
# Installs the build into a scratch prefix, checks the installed files, validates the desktop entry and the
# metainfo, and starts the installed launcher with an empty home to see it prepare the player's folder.
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/kvakovisko libexec/kvakovisko/kvakovisko share/kvakovisko/pictures/zaba/Zaba_0_0.bmp \
         share/kvakovisko/pictures/blank.bmp share/applications/sk.kvakovisko.Kvakovisko.desktop \
         share/metainfo/sk.kvakovisko.Kvakovisko.metainfo.xml share/icons/hicolor/scalable/apps/kvakovisko.svg \
         share/icons/hicolor/16x16/apps/kvakovisko.png share/icons/hicolor/256x256/apps/kvakovisko.png; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/kvakovisko" ] || fail "launcher not executable"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/sk.kvakovisko.Kvakovisko.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/sk.kvakovisko.Kvakovisko.metainfo.xml" || fail "metainfo"
fi

# The installation moves with its folder: the launcher finds the game relative to itself.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"
home="$scratch/home"
mkdir -p "$home"
status=0
HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/kvakovisko" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the game did not keep running (exit $status)"
link="$home/.local/share/kvakovisko/pictures"
[ -L "$link" ] || fail "no picture link in the player's folder"
[ "$(readlink -f "$link")" = "$(readlink -f "$prefix/share/kvakovisko/pictures")" ] || fail "picture link points elsewhere"
echo "1 passed, 0 failed"
