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
