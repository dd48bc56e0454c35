#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
# The CI build turns warnings into errors; a local build keeps whatever its cache says.
# Nothing reads the debug information of a CI build, and writing it is a third of the build's time.
ci_options=()
if [ "${CI:-}" = true ]; then
  ci_options=(-DGEM_WARNINGS_AS_ERRORS=ON "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
              "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
cmake --preset default "${ci_options[@]}" >/dev/null
cmake --build --preset default -j "$(nproc)"
