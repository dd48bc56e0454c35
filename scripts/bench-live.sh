#!/usr/bin/env bash
# The longest stall of the UI thread (the longest gap between two ticks of a 10 ms timer on it)
# while each of the handlers a new user meets first runs, offscreen against a virtual printer on
# loopback TCP that answers at once and one that answers 400 ms late. Not a test: run by hand; the
# target is that no stall reaches the time of one exchange with the printer (a window that paints
# and takes input throughout).
# Usage: scripts/bench-live.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_live >/dev/null
cd build/bin  # the program folder: language files and Option.ini beside the program
exec ./bench_live "$@"
