#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (the benchmarks are built, not run, so that they keep compiling).
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPARLORAMA_TESTS=ON -DPARLORAMA_BENCH=ON \
  -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_CXX_LINKER_LAUNCHER="$PWD/tools/link-slot.sh" >/dev/null
# A sanitizer-built test executable takes 2 to 3 GB to link: keep the jobs within memory, and
# the links to a few slots (tools/link-slot.sh).
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( mem_gb * 2 / 5 ))
(( jobs > $(nproc) )) && jobs=$(nproc)
(( jobs < 1 )) && jobs=1
cmake --build build/test -j"$jobs"
cd build/test
ctest --output-on-failure -j"$(nproc)"
