#!/usr/bin/env bash
# Builds everything (the benchmarks too, so they keep compiling) and runs every test, offscreen; then builds
# the tests again with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan, no benchmarks) and runs
# them there too: any invalid memory access or undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVAKOVISKO_TESTS=ON -DKVAKOVISKO_BENCH=ON
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVAKOVISKO_TESTS=ON -DKVAKOVISKO_SANITIZE=ON \
  -DKVAKOVISKO_BENCH=OFF -DKVAKOVISKO_FUZZ=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
