#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it headless on content/.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPARLORAMA_TESTS=OFF >/dev/null
# An optimizing compile of a file takes up to about 2 GB: keep the jobs within memory.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( mem_gb / 2 ))
(( jobs > $(nproc) )) && jobs=$(nproc)
(( jobs < 1 )) && jobs=1
cmake --build build/release -j"$jobs" --target parlorama
./build/release/parlorama --content content "$@"
