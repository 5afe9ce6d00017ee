#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when any is missing.
# As root it installs them directly, otherwise through sudo; without sudo it prints the exact command.
set -euo pipefail

packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-multimedia-dev
          libqt6multimedia6 qt6-base-private-dev libgl-dev
          fonts-liberation fonts-dejavu-core libbenchmark-dev desktop-file-utils appstream dpkg-dev
          lintian groff-base man-db binutils clang libclang-rt-14-dev qt6-l10n-tools qt6-translations-l10n
          pulseaudio pulseaudio-utils xvfb xauth openbox x11-utils "$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Please run as root: apt-get install -y ${missing[*]}" >&2
  exit 1
fi
