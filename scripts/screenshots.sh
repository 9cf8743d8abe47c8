#!/usr/bin/env bash
# Makes the pictures of the class notebook's pages and the product-information dialog in
# docs/images anew: builds qt_screenshots in the given build tree (default build-test) and
# runs it on the offscreen platform at the default font.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target qt_screenshots
QT_QPA_PLATFORM=offscreen "$build/bin/qt_screenshots" docs/images
