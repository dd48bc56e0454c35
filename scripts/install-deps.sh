#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; skips apt-get when all are present.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libgtest-dev libgmock-dev openssl
      libbenchmark-dev fonts-noto-cjk xvfb xauth python3
      qtkeychain-qt6-dev libssl-dev)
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
