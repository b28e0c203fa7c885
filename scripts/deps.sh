#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
#   scripts/deps.sh build   what building and running the programs needs
#   scripts/deps.sh test    that, plus what the tests need (X server, tools,
#                           LibreOffice Writer for the RTF peer check, the
#                           desktop entry validator, the accessibility bus)
set -euo pipefail

build_pkgs=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev libqt6svg6 qt6-qpa-plugins
  gstreamer1.0-plugins-good fonts-dejavu-core
  qt6-translations-l10n libxcb1-dev)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils imagemagick poppler-utils dbus-x11
  libreoffice-writer-nogui
  desktop-file-utils at-spi2-core python3-pyatspi)

want=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then
  want+=("${test_pkgs[@]}")
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
