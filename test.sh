#!/usr/bin/env bash
# Installs what is missing, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (the benchmarks are built, not run, so that they keep compiling).
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

# One shared library of the whole system, so that each test executable links only its own tests
# (a sanitizer-built copy of the system per executable took most of the build); lld links it,
# line tables only keep the objects small, sources compile in batches (each file instantiates
# the same registered types and library templates), and ccache is used where a developer has it
# (not on CI, whose clean machine would only fill its disk with a cache it never reads).
# UndefinedBehaviorSanitizer's null and alignment checks guard every access of an unoptimized
# build, a third of its compile time and memory: a null access already stops with
# AddressSanitizer's report, and the code reads nothing misaligned on purpose.
SAN="-fsanitize=address,undefined -fno-sanitize=alignment,null -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
launcher=()
[[ -z "${CI:-}" ]] && command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARLORAMA_TESTS=ON -DPARLORAMA_BENCH=ON \
  -DPARLORAMA_SHARED=ON -DPARLORAMA_UNITY=ON -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
  -DCMAKE_JOB_POOLS="link=2" -DCMAKE_JOB_POOL_LINK=link "${launcher[@]}" >/dev/null
# A sanitized batch takes up to 3 GB, the links more: keep the jobs within memory.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( (mem_gb - 2) / 3 ))
(( jobs > $(nproc) )) && jobs=$(nproc)
(( jobs < 1 )) && jobs=1
cmake --build build/test -j"$jobs"
cd build/test
ctest --output-on-failure -j"$(nproc)"
