#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (the benchmarks are built, not run, so that they keep compiling).
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPARLORAMA_TESTS=ON -DPARLORAMA_BENCH=ON \
  -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
ctest --output-on-failure -j"$(nproc)"
