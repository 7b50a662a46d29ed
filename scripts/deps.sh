#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# only when something is missing. The PostgreSQL server is there for the tests
# of the server mode (scripts/pgcluster.sh starts a private cluster of it); the
# package's own cluster is not used.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev libsodium-dev zlib1g-dev
  fonts-noto-cjk fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils
  postgresql libpq-dev libqt6sql6-psql
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
