#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR (prefix /usr) and checks the staged tree as a
# distribution would: every file in its place, the desktop entry, the AppStream data and the MIME
# types valid for their tools, icons of the right sizes, the manual page readable, and the
# installed program answering --help and --version without a display or a settings file.
#   check_install.sh BUILD_DIR CMAKE VERSION
set -euo pipefail
build=$1 cmake=$2 version=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" "$cmake" --install "$build" --prefix /usr >/dev/null
root=$stage/root/usr

window=$(cd "$stage/root/usr" && find lib* -name libcrossloom-window.so)
case "$window" in lib*/crossloom/libcrossloom-window.so) ;; *) fail "the window library is at '$window'" ;; esac
for f in bin/crossloom share/crossloom/ZTK7301.DAT \
         share/doc/crossloom/readme_e.txt share/doc/crossloom/readme_j.txt \
         share/doc/crossloom/copyright share/doc/crossloom/credits.txt \
         share/man/man1/crossloom.1.gz share/applications/crossloom.desktop \
         share/mime/packages/crossloom.xml share/metainfo/org.threadhall.crossloom.metainfo.xml \
         share/icons/hicolor/scalable/apps/crossloom.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-sthfile.svg; do
  [ -f "$root/$f" ] || fail "missing /usr/$f"
done
[ -x "$root/bin/crossloom" ] || fail "the program is not executable"
# Nothing outside /usr, nothing of the build (tests, tools) installed.
[ "$(ls "$stage/root")" = "usr" ] || fail "files outside /usr: $(ls "$stage/root")"
[ "$(ls "$root/bin")" = "crossloom" ] || fail "unexpected programs: $(ls "$root/bin")"

# PNG icons: the width and height in the header are the folder's size.
png_side() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 24 32 48 64 128 256; do
  for icon in apps/crossloom mimetypes/application-x-sthfile; do
    png=$root/share/icons/hicolor/${size}x${size}/$icon.png
    [ -f "$png" ] || fail "missing $png"
    [ "$(png_side "$png")" = "$size $size" ] || fail "$png is $(png_side "$png"), not $size x $size"
  done
done

desktop-file-validate "$root/share/applications/crossloom.desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-sthfile;application/x-oxsfile;' "$root/share/applications/crossloom.desktop" \
  || fail "desktop entry without the chart MIME types"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.threadhall.crossloom.metainfo.xml" >/dev/null \
  || fail "appstreamcli validate"

# The MIME database built from the package's types knows the chart by its header and its name.
update-mime-database "$root/share/mime" || fail "update-mime-database"
[ -f "$root/share/mime/application/x-sthfile.xml" ] || fail "no application/x-sthfile type"
grep -q 'ZTKLB/ZDOCF_PACK/L' "$root/share/mime/magic" || fail "no magic of the package header"
grep -q '\*\.sth' "$root/share/mime/globs2" || fail "no *.sth glob"
if command -v gio >/dev/null; then
  printf 'ZTKLB/ZDOCF_PACK/L  \0\0\1\1ZTKLB/ZTK7301   /APP\0\0\1\1' >"$stage/chart-without-extension"
  type=$(XDG_DATA_DIRS="$root/share" XDG_DATA_HOME="$stage/nohome" \
         gio info -a standard::content-type "$stage/chart-without-extension" | sed -n 's/.*standard::content-type: //p')
  [ "$type" = "application/x-sthfile" ] || fail "a chart without extension is '$type'"
fi

# The installed program answers without a display and without touching a settings file.
home=$stage/home
mkdir -p "$home"
run() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" "$root/bin/crossloom" "$@"; }
help=$(run --help) || fail "--help exit code $?"
case "$help" in "Usage: crossloom [OPTION]... [FILE]"*) ;; *) fail "--help printed: $help" ;; esac
for text in "crossloom --batch info FILE.sth" "-Ljpn, -L:jpn"; do
  grep -qF -- "$text" <<<"$help" || fail "--help lacks '$text'"
done
first=$(run --version | head -n1) || fail "--version exit code"
[ "$first" = "crossloom (Crossloom LE) $version" ] || fail "--version printed: $first"
[ ! -e "$home/.config" ] || fail "--help or --version made $home/.config"
# The drawing commands load the installed window library (a chart made by the batch import).
picture=$(dirname "$0")/../../fuzz/corpus/png/24bit.png
run --batch import "$picture" "$stage/chart.sth" --cells 20 || fail "installed batch import: exit $?"
run --batch render "$stage/chart.sth" "$stage/chart.png" || fail "installed batch render: exit $?"
[ "$(png_side "$stage/chart.png")" = "160 104" ] || fail "the rendered chart is $(png_side "$stage/chart.png")"

if command -v man >/dev/null; then
  page=$(MANPAGER=cat MANWIDTH=100 man -l "$root/share/man/man1/crossloom.1.gz" 2>/dev/null) || fail "man -l"
  grep -qF "crossloom --batch render FILE.sth OUT.png" <<<"$page" || fail "the manual page lacks the batch commands"
fi
echo "installed tree OK"
