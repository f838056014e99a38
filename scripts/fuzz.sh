#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one (or all) for a number of seconds.
# New interesting inputs go to a scratch corpus in the build folder (the kept corpus
# fuzz/corpus/<target>/ is only read); crashes are written to fuzz/crashes/.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
# Environment: FUZZ_BUILD_DIR (default build/fuzz), FUZZ_JOBS (parallel compile jobs, default 2),
# FUZZ_MAX_LEN (largest input in bytes, default 65536).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-2}
max_len=${FUZZ_MAX_LEN:-65536}

./scripts/deps.sh
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is needed for libFuzzer (Debian package clang)" >&2
  exit 1
fi

# The whole library is built with coverage instrumentation (fuzzer-no-link), not only the
# entry point: without it libFuzzer cannot see which paths of the code under test it reaches.
sanitize="-fsanitize=address,undefined,fuzzer-no-link"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCROSSLOOM_FUZZ=ON -DCROSSLOOM_TESTS=OFF -DCROSSLOOM_WITH_QT=OFF \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" >/dev/null

if [ "$target" = all ]; then
  targets=$(ls fuzz/fuzz_*.cpp | sed 's#fuzz/fuzz_\(.*\)\.cpp#\1#')
else
  targets=$target
  if [ ! -f "fuzz/fuzz_$target.cpp" ]; then
    echo "fuzz.sh: no fuzz target fuzz/fuzz_$target.cpp" >&2
    exit 1
  fi
fi

# Targets that make temporary files get a private temporary folder, in memory where possible:
# fast, and whatever a target forgets to delete shows up at the end.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
fuzz_tmp=$(mktemp -d "$shm/crossloom-fuzz.XXXXXX")
trap 'rm -rf "$fuzz_tmp"' EXIT

mkdir -p fuzz/crashes
for t in $targets; do
  cmake --build "$build" -j"$jobs" --target "fuzz_$t"
  work=$build/corpus-$t
  mkdir -p "$work" "fuzz/corpus/$t"
  echo "== fuzzing $t for $seconds s"
  TMPDIR=$fuzz_tmp "$build/fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" \
    -artifact_prefix="fuzz/crashes/$t-" -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 || exit 1
  left=$(find "$fuzz_tmp" -mindepth 1 | wc -l)
  if [ "$left" -ne 0 ]; then
    echo "fuzz.sh: $t left $left temporary files behind" >&2
    exit 1
  fi
done
