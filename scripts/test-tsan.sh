#!/usr/bin/env bash
# Every test, built and run under ThreadSanitizer: the tsan preset, in build-tsan/. Threads start in
# far more places than a list could keep up with (the long runs' workers: read all, write all,
# downloads, firmware, OTA, font library, auto-templates, LCD screens; the window closes and page
# switches during them; the command plug-in's thread, several callers of the port library at once,
# the virtual printer's own thread), so none is left out. A data race fails the test that shows it;
# scripts/tsan.supp lets by only what lies wholly inside the uninstrumented libraries (and
# cmake/TsanCloneAsFork.cpp keeps a thread that starts a child process tracked). Extra ctest
# arguments pass on (e.g. -R WorkerStop to run a part).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${GEM_BUILD_JOBS:-3}"
export QT_QPA_PLATFORM=offscreen
ctest --preset tsan -j "${GEM_TEST_JOBS:-3}" "$@"
