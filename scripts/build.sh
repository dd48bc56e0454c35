#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
# The CI build turns warnings into errors; a local build keeps whatever its cache says.
ci_options=()
if [ "${CI:-}" = true ]; then ci_options=(-DGEM_WARNINGS_AS_ERRORS=ON); fi
cmake --preset default "${ci_options[@]}" >/dev/null
cmake --build --preset default -j "$(nproc)"
