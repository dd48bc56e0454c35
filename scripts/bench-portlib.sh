#!/usr/bin/env bash
# Throughput of the port library's WriteData against a plain socket write (1 MiB over loopback TCP).
# Not a test: run by hand; the ratio should be at least 0.8. Usage: scripts/bench-portlib.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_portlib >/dev/null
exec build/bin/bench_portlib "${1:-21}"
