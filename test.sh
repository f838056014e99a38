#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Exits non-zero when a build step or any test fails.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build=build/asan
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCROSSLOOM_SANITIZE=ON -DCROSSLOOM_TESTS=ON >/dev/null
cmake --build $build
cd $build
ctest --output-on-failure -j "$(nproc)" --timeout 600
