#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one (or all) for a number of seconds.
# New interesting inputs go to a scratch corpus; crashes are written to fuzz/crashes/.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
./scripts/deps.sh
build=build/fuzz
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCROSSLOOM_FUZZ=ON -DCROSSLOOM_TESTS=OFF -DCROSSLOOM_WITH_QT=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined" -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined" >/dev/null
if [ "$target" = all ]; then
  targets=$(ls fuzz/fuzz_*.cpp | sed 's#fuzz/fuzz_\(.*\)\.cpp#\1#')
else
  targets=$target
fi
mkdir -p fuzz/crashes
for t in $targets; do
  cmake --build $build --target fuzz_$t
  work=$build/corpus-$t
  mkdir -p "$work" "fuzz/corpus/$t"
  echo "== fuzzing $t for $seconds s"
  $build/fuzz/fuzz_$t "$work" "fuzz/corpus/$t" -max_total_time="$seconds" \
    -artifact_prefix="fuzz/crashes/$t-" -max_len=65536 -rss_limit_mb=2048 || exit 1
done
