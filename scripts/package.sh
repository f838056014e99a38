#!/usr/bin/env bash
# Builds the Debian package of the editor: build/package/crossloom_<version>_<arch>.deb
# (Release build, stripped, installed under /usr). Install it with
#   sudo apt install ./build/package/crossloom_*.deb
# CROSSLOOM_JOBS limits the parallel compile jobs (default: Ninja's own choice).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
build=build/package
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROSSLOOM_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build $build ${CROSSLOOM_JOBS:+-j "$CROSSLOOM_JOBS"}
rm -f $build/crossloom_*.deb
(cd $build && cpack -G DEB >/dev/null)
deb=$(ls $build/crossloom_*.deb)
# The program loads its window part from the library folder; a package without it starts no editor.
grep -q '/usr/lib/.*crossloom/libcrossloom-window\.so$' <<<"$(dpkg -c "$deb")" \
  || { echo "package.sh: $deb lacks the window library" >&2; exit 1; }
echo "$deb"
