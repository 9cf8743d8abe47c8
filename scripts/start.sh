#!/usr/bin/env bash
# Installs what is missing, builds Classwright and starts it on its default drive.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLASSWRIGHT_TESTS=OFF -DCLASSWRIGHT_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/bin/classwright "$@"
