#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillomar_install_packages
quillomar_build build

if [ -x build/src/app/quillomar ]; then
  exec build/src/app/quillomar "$@"
fi
echo "Built the puzzle engine. The main window comes with the next step of the work; until then there is nothing to start."
