#!/usr/bin/env bash
# Installs what is missing, builds everything, checks that every file compiles on its own and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The build's precompiled headers and unity batches hide a missing include; the sanitizer builds
# and anyone's next edit would meet it.
GEM_CHECK_JOBS="${GEM_CHECK_JOBS:-$(nproc)}" python3 scripts/check-includes.py build
export QT_QPA_PLATFORM=offscreen
ctest --preset default
