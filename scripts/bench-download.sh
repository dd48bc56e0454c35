#!/usr/bin/env bash
# A 1 MiB template downloaded from the main window, offscreen, against virtual printers on loopback
# TCP, on both generations: the block phase against its floor (blocks x 250 ms + the link). Not a
# test: run by hand; the target is within 1.25 x the floor. Usage: scripts/bench-download.sh [small]
# ("small": 1,024-byte blocks, over four minutes per generation).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_download >/dev/null
cd build/bin  # the program folder: language files and Option.ini beside the program
exec ./bench_download "$@"
