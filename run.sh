#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it headless on content/.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPARLORAMA_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target parlorama
./build/release/parlorama --content content "$@"
