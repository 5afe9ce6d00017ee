#!/usr/bin/env bash
# Builds the game and starts it through its launcher, in the player's folder (~/.local/share/kvakovisko).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target kvakovisko pictures
exec build/bin/kvakovisko
