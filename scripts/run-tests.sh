#!/usr/bin/env bash
# Builds everything (the benchmarks too, so they keep compiling) and runs every test, offscreen (the sound tests
# with a sound server of their own), and the tests about windows once more on Xvfb with openbox; then builds
# the tests again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan, no benchmarks) and runs
# them there too: any invalid memory access or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# The sound tests start a sound server of their own; here they must hear the game, never skip for want of one.
export KVAKOVISKO_REQUIRE_SOUND_SERVER=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVAKOVISKO_TESTS=ON -DKVAKOVISKO_BENCH=ON
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

# --- The tests about windows, focus and activation again, on a real X server with a window manager -------------
# (Xvfb and openbox): the looking-away pause, the name editor keeping the keyboard, the dialogs, the help and
# high-score windows, and what the board's window shows, where the offscreen platform above has no window manager
# and no real focus.
xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/x-server-pass.sh build \
  test_lookaway test_scorepanel test_settings test_realdialogs test_toplist_window test_help test_gameover \
  test_frog test_board
# --- end of the X server pass ---------------------------------------------------------------------------------

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVAKOVISKO_TESTS=ON -DKVAKOVISKO_SANITIZE=ON \
  -DKVAKOVISKO_BENCH=OFF -DKVAKOVISKO_FUZZ=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
