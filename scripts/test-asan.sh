#!/usr/bin/env bash
# Every test built and run under AddressSanitizer and UndefinedBehaviorSanitizer: the asan preset,
# in build-asan/. A memory error, a leak or undefined behaviour stops the test that shows it, so the
# run fails on any report. Extra ctest arguments pass on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${GEM_BUILD_JOBS:-3}"
export QT_QPA_PLATFORM=offscreen
ctest --preset asan "$@"
