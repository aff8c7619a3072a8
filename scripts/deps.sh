#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev
  libsqlite3-dev unixodbc unixodbc-dev libsqliteodbc tdsodbc
  libxlsxwriter-dev libsodium-dev libzip-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth poppler-utils fonts-dejavu-core locales ccache lld faketime
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The users' locale and the others the suite runs in (CI runs it under es_AR and C.UTF-8; it passes
# under en_US too); each is generated once.
for loc in es_AR en_US; do
  if ! locale -a 2>/dev/null | grep -qiE "^${loc}\.utf-?8\$"; then
    echo "Generating the locale ${loc}.UTF-8"
    $sudo localedef -i "$loc" -f UTF-8 "${loc}.UTF-8"
  fi
done
