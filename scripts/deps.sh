#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need, and only those
# that are missing. Safe to run again: it does nothing when everything is present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-image-formats-plugins
  zlib1g-dev libpng-dev libjpeg-dev libtiff-dev libopenjp2-7-dev libgif-dev
  fonts-liberation fonts-urw-base35 fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth ccache
  poppler-utils
  libexpat1-dev
  qt6-translations-l10n dpkg-dev desktop-file-utils appstream shared-mime-info
  python3 python3-fonttools

  # the bare JPEG decode that scripts/bench_photos.sh compares the photo import with
  libjpeg-turbo-progs
  fonts-dejavu-core
  # scripts/bench_photos.sh: the 24-megapixel photos it makes (pamscale) and its peak memory figures
  netpbm time
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
