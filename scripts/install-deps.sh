#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the run command need; skips apt-get when all are present.
set -euo pipefail
# The build: compiler, CMake with Ninja, Qt 6, QtKeychain, libcrypto. The tests: GoogleTest and
# GoogleMock, python3 for the language-table check. The run: fonts-noto-cjk for the Chinese, Japanese
# and Korean texts, qt6-translations-l10n for Qt's own buttons and dialogs in the chosen language,
# and the openssl tool the Wi-Fi certificate dialog runs (its tests run it too).
pkgs=(g++ cmake ninja-build qt6-base-dev qtkeychain-qt6-dev libssl-dev
      libgtest-dev libgmock-dev python3
      fonts-noto-cjk qt6-translations-l10n openssl)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
