#!/usr/bin/env bash
# Builds the editor (Release) and starts it with the given arguments.
#   ./run.sh [crossloom arguments]     start the editor
#   ./run.sh --bench [filter]          build and run the benchmarks instead
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
if [ "${1:-}" = "--bench" ]; then
  shift
  exec ./scripts/bench.sh "$@"
fi
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROSSLOOM_TESTS=OFF >/dev/null
cmake --build build/release --target crossloom
exec build/release/crossloom "$@"
