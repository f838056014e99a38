#!/usr/bin/env bash
# The program starts without Qt: the executable links no Qt library (ldd), answers --version and
# runs the batch commands that need no drawing from a folder without its window library, and
# reports a missing or damaged window library in one line with exit code 1.
#   check_program_start.sh BUILD_DIR PHOTO
set -euo pipefail
build=$1 photo=$2
program=$build/crossloom
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$program" ] || fail "no program at $program"
[ -f "$build/libcrossloom-window.so" ] || fail "no window library beside the program"
if ldd "$program" | grep -i 'libQt'; then fail "the program links Qt"; fi
grep -q 'libQt6Widgets' <<<"$(ldd "$build/libcrossloom-window.so")" || fail "the window library does not link Qt Widgets"
# The window library takes the core from the program: nothing of it is defined twice.
exported=$(nm -D --defined-only "$program")
for symbol in _Z10RunProgramiPPc _Z8RunBatchRKSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EERK17ZBatchEnvironmentRSoSD_; do
  grep -q " $symbol\$" <<<"$exported" || fail "the program does not export $symbol"
done
if grep -q ' _Z8RunBatch' <<<"$(nm -D --defined-only "$build/libcrossloom-window.so")"; then
  fail "the window library holds a copy of the core"
fi

# A lone copy of the program with its data file and no window library.
lone=$scratch/bin
mkdir -p "$lone"
cp "$program" "$build/ZTK7301.DAT" "$lone/"
run() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" "$lone/crossloom" "$@"; }

out=$(run --version) || fail "--version without the window library: exit $?"
case "$out" in "crossloom (Crossloom LE) "*) ;; *) fail "--version printed: $out" ;; esac
run --batch import "$photo" "$scratch/chart.sth" --cells 40 --colors 8 2>"$scratch/err" \
  || fail "batch import without the window library: $(cat "$scratch/err")"
[ ! -s "$scratch/err" ] || fail "batch import wrote: $(cat "$scratch/err")"
grep -q '"width": 40' <<<"$(run --batch info "$scratch/chart.sth")" || fail "the imported chart is not 40 cells wide"
run --batch export "$scratch/chart.sth" "$scratch/raw.png" --raw || fail "raw export without the window library"
[ -s "$scratch/raw.png" ] || fail "raw export wrote nothing"

expect_one_line() {  # expect_one_line TEXT-IN-THE-LINE ARGS...
  local text=$1 code=0
  shift
  run "$@" >"$scratch/out" 2>"$scratch/err" || code=$?
  [ "$code" = 1 ] || fail "'$*' exit code $code, not 1"
  [ "$(wc -l <"$scratch/err")" = 1 ] || fail "'$*' wrote: $(cat "$scratch/err")"
  grep -qF -- "$text" "$scratch/err" || fail "'$*' wrote: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "'$*' wrote to standard output"
}
installed=$(cd "$scratch" && pwd -P)/lib
missing="No such file or directory"
expect_one_line "crossloom: cannot load the window library '" # the editor
expect_one_line "$missing"
expect_one_line "$missing" --batch render "$scratch/chart.sth" "$scratch/drawn.png"
[ ! -e "$scratch/drawn.png" ] || fail "render without the window library made a picture"
expect_one_line "$missing" --batch print "$scratch/chart.sth" "$scratch/chart.pdf"
[ ! -e "$scratch/chart.pdf" ] || fail "print without the window library made a PDF"
grep -qF "'$installed/" "$scratch/err" || fail "the error does not name the installed place: $(cat "$scratch/err")"

# Damaged libraries beside the program: a text file, and a shared library that is not ours.
printf "%080d\n" 0 >"$lone/libcrossloom-window.so"
expect_one_line "$lone/libcrossloom-window.so': "
expect_one_line "invalid ELF header" --batch render "$scratch/chart.sth" "$scratch/drawn.png"
zlib=$(ldd "$program" | awk '/libz\.so/ { print $3; exit }')
cp "$zlib" "$lone/libcrossloom-window.so"
expect_one_line "undefined symbol: crossloom_window_part"
echo "program start OK"
