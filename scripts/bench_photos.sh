#!/usr/bin/env bash
# The photo-to-chart benchmark on real photographs from Debian packages (nothing big is kept in
# the repository): fetches the desktop background packages into build/bench-photos, builds the
# Release programs, runs bench/bench_photo_import.cpp (speed and colour error per photo and
# method), then times the whole `crossloom --batch import` process against a bare `djpeg` of the
# same file and reports its peak memory. Geometric means at the end.
#
#   scripts/bench_photos.sh [benchmark filter]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

photos=build/bench-photos
packages=(ukui-wallpapers mate-backgrounds)
if [ ! -d "$photos/x" ]; then
  mkdir -p "$photos/debs"
  (cd "$photos/debs" && apt-get download "${packages[@]}" >/dev/null)
  for deb in "$photos"/debs/*.deb; do dpkg-deb -x "$deb" "$photos/x"; done
fi

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROSSLOOM_TESTS=OFF -DCROSSLOOM_BENCH=ON >/dev/null
cmake --build build/bench --target bench_photo_import crossloom palette_datafile

export CROSSLOOM_BENCH_PHOTOS="$PWD/$photos/x" CROSSLOOM_DATA_FILE="$PWD/build/bench/ZTK7301.DAT"
build/bench/bench/bench_photo_import --benchmark_counters_tabular=true --benchmark_min_time=0.3 \
  ${1:+--benchmark_filter="$1"}

# The whole batch command against a bare decode, each the best of five runs.
best_ms() {
  local best=""
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    local ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '\n%-34s %8s %10s %10s %7s %9s\n' photo MP "djpeg us" "batch us" ratio "peak MiB"
logsum=0; n=0
while IFS= read -r photo; do
  dims=$(file -b "$photo" | grep -o '[0-9]\+x[0-9]\+' | tail -1)
  w=${dims%x*}; h=${dims#*x}
  mp=$(awk -v w="$w" -v h="$h" 'BEGIN { printf "%.1f", w * h / 1e6 }')
  awk -v m="$mp" 'BEGIN { exit !(m >= 4.0 && m <= 24.5) }' || continue
  decode=$(best_ms djpeg -outfile /dev/null "$photo")
  batch=$(best_ms build/bench/crossloom --batch import "$photo" "$out/chart.sth" --colors 16)
  peak=$(/usr/bin/time -f %M build/bench/crossloom --batch import "$photo" "$out/chart.sth" --colors 16 2>&1 >/dev/null | tail -1)
  ratio=$(awk -v a="$batch" -v b="$decode" 'BEGIN { printf "%.2f", a / b }')
  printf '%-34s %8s %10s %10s %7s %9.1f\n' "$(basename "$photo")" "$mp" "$decode" "$batch" "$ratio" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  logsum=$(awk -v s="$logsum" -v r="$ratio" 'BEGIN { print s + log(r) }')
  n=$((n + 1))
done < <(find "$photos/x" -iname '*.jpg' | sort)
[ "$n" -gt 0 ] && awk -v s="$logsum" -v n="$n" 'BEGIN { printf "geometric mean of batch / djpeg over %d photos: %.2f\n", n, exp(s / n) }'
