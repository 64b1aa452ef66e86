#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Sourced by run.sh and
# test.sh; uses sudo when not run as root. clang and its runtime (libFuzzer among it; the
# package of Debian 12's clang 14) build the fuzzers of test.sh. qt6-translations-l10n holds
# Qt's own Spanish texts (message-box buttons, file dialogs) for a Spanish run. The desktop suite
# (scripts/desktop_session.sh) needs a real X server without a screen (xvfb), a real window
# manager (openbox), xprop (x11-utils) to see the manager ready, and libXtst's headers to send
# input through the server as a player's mouse does. scripts/install_check.sh checks what a
# player installs with Debian's own tools: desktop-file-validate (desktop-file-utils) on the
# menu entry, appstreamcli (appstream) on the metadata, update-mime-database (shared-mime-info)
# on the file types, and file to see the icons' sizes.
set -euo pipefail

QUILLOMAR_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-multimedia-dev qt6-image-formats-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  qt6-translations-l10n
  xvfb openbox x11-utils libxtst-dev
  desktop-file-utils appstream shared-mime-info file
)

quillomar_install_packages() {
  local missing=()
  local package
  for package in "${QUILLOMAR_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one build folder: quillomar_build <folder> [cmake options...]
quillomar_build() {
  local folder="$1"
  shift
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$folder"
}
