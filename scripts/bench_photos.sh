#!/usr/bin/env bash
# The photo-to-chart benchmark on real photographs from Debian packages (nothing big is kept in
# the repository): fetches the desktop background packages into build/bench-photos, builds the
# Release programs, runs bench/bench_photo_import.cpp (speed and colour error per photo and
# method), then times the whole `crossloom --batch import` process against a bare `djpeg` of the
# same file and reports its peak memory. Geometric means at the end, and the process start of
# both programs (`--version`, `-version`).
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

# No photo of 24 megapixels is in these packages: the largest is scaled up to 6000 x 4000 and
# written baseline and progressive (quality 92).
made="$photos/x/made"
if [ ! -f "$made/Elephants24mp_progressive.jpg" ]; then
  mkdir -p "$made"
  djpeg -pnm "$photos/x/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg" | pamscale -xsize 6000 -ysize 4000 \
    | cjpeg -quality 92 -outfile "$made/Elephants24mp.jpg"
  jpegtran -progressive -copy all -outfile "$made/Elephants24mp_progressive.jpg" "$made/Elephants24mp.jpg"
fi

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROSSLOOM_TESTS=OFF -DCROSSLOOM_BENCH=ON >/dev/null
cmake --build build/bench --target bench_photo_import crossloom palette_datafile

export CROSSLOOM_BENCH_PHOTOS="$PWD/$photos/x" CROSSLOOM_DATA_FILE="$PWD/build/bench/ZTK7301.DAT"
build/bench/bench/bench_photo_import --benchmark_counters_tabular=true --benchmark_min_time=0.3 \
  ${1:+--benchmark_filter="$1"}

# The whole batch command against a bare decode, each the best of five runs: CPU time (user +
# system, what the process costs; the machine may be shared) and wall time.
best_us() {
  # Both times are taken around the program alone: the children's CPU times of a process survive
  # exec, so a python started through a wrapper (pyenv's shim) already carries the wrapper's tens
  # of milliseconds, and its own start would add to a wall time taken outside.
  python3 -c 'import resource, subprocess, sys, time
def used():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime
best = bestWall = None
for _ in range(5):
    before, start = used(), time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall, cpu = time.perf_counter() - start, used() - before
    best = cpu if best is None else min(best, cpu)
    bestWall = wall if bestWall is None else min(bestWall, wall)
print(int(best * 1e6), int(bestWall * 1e6))' "$@"
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '\n%-34s %6s %9s %9s %6s %9s %9s %6s %9s\n' photo MP "djpeg cpu" "batch cpu" ratio "djpeg wall" "batch wall" ratio "peak MiB"
echo "(times in microseconds)"
logsum=0; logwall=0; n=0
while IFS= read -r photo; do
  dims=$(file -b "$photo" | grep -o '[0-9]\+x[0-9]\+' | tail -1 || true)
  [ -n "$dims" ] || continue
  w=${dims%x*}; h=${dims#*x}
  mp=$(awk -v w="$w" -v h="$h" 'BEGIN { printf "%.1f", w * h / 1e6 }')
  awk -v m="$mp" 'BEGIN { exit !(m >= 4.0 && m <= 24.5) }' || continue
  read -r decode decodeWall < <(best_us djpeg -outfile /dev/null "$photo")
  read -r batch batchWall < <(best_us build/bench/crossloom --batch import "$photo" "$out/chart.sth" --colors 16)
  peak=$(/usr/bin/time -f %M build/bench/crossloom --batch import "$photo" "$out/chart.sth" --colors 16 2>&1 >/dev/null | tail -1)
  ratio=$(awk -v a="$batch" -v b="$decode" 'BEGIN { printf "%.2f", a / b }')
  wallRatio=$(awk -v a="$batchWall" -v b="$decodeWall" 'BEGIN { printf "%.2f", a / b }')
  printf '%-34s %6s %9s %9s %6s %9s %9s %6s %9.1f\n' "$(basename "$photo")" "$mp" "$decode" "$batch" "$ratio" \
    "$decodeWall" "$batchWall" "$wallRatio" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  logsum=$(awk -v s="$logsum" -v r="$ratio" 'BEGIN { print s + log(r) }')
  logwall=$(awk -v s="$logwall" -v r="$wallRatio" 'BEGIN { print s + log(r) }')
  n=$((n + 1))
done < <(find "$photos/x" -iname '*.jpg' | sort)
[ "$n" -gt 0 ] && awk -v s="$logsum" -v w="$logwall" -v n="$n" \
  'BEGIN { printf "geometric mean of batch / djpeg over %d photos: CPU %.2f, wall %.2f\n", n, exp(s / n), exp(w / n) }'

# Process start on its own: the program loads no Qt for --version (nor for the batch import).
read -r startCpu startWall < <(best_us build/bench/crossloom --version)
read -r djpegCpu djpegWall < <(best_us djpeg -version)
printf 'process start, CPU / wall in microseconds: crossloom --version %s / %s, djpeg -version %s / %s\n' \
  "$startCpu" "$startWall" "$djpegCpu" "$djpegWall"
