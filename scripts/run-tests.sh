#!/usr/bin/env bash
# Builds everything (the benchmarks too, so they keep compiling) and runs every test, offscreen (the sound tests
# with a sound server of their own), and the tests about windows once more on Xvfb with openbox; then builds
# the tests again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan, no benchmarks) and runs
# them there too: any invalid memory access or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh python3 # python3 for the check of the mutation list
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

# --- Fuzz targets (fuzz/): each is built with clang and libFuzzer (with AddressSanitizer and
# UndefinedBehaviorSanitizer), run over its seeds in fuzz/corpus/<name>/ and then fuzzed for 20 seconds, so that a
# rule change that breaks a target's expectation fails here. New inputs go to a scratch folder, not the seeds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVAKOVISKO_FUZZ=ON \
  -DKVAKOVISKO_TESTS=OFF -DKVAKOVISKO_BENCH=OFF
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
fuzz_scratch=$(mktemp -d)
trap 'rm -rf "$fuzz_scratch"' EXIT
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  name=${name#fuzz_}
  target=build-fuzz/fuzz/fuzz_$name
  mkdir -p "$fuzz_scratch/$name"
  echo "fuzz_$name: its seeds, then 20 s"
  if ! QT_QPA_PLATFORM=offscreen "$target" -max_total_time=20 -print_final_stats=1 "$fuzz_scratch/$name" \
    "$PWD/fuzz/corpus/$name" >"$fuzz_scratch/$name.log" 2>&1; then
    tail -n 60 "$fuzz_scratch/$name.log" >&2
    echo "fuzz_$name failed" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$fuzz_scratch/$name.log" || true
done
# --- end of the fuzz targets
