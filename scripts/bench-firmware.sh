#!/usr/bin/env bash
# A 1 MiB firmware image upgraded from the main window, offscreen, against virtual printers on
# loopback TCP: generation 1, generation 2 and the type-1 exchange, each against its floor (the
# same bytes on a plain socket; the blocks go back to back). Not a test: run by hand; the target is
# within 1.25 x the floor.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_firmware >/dev/null
cd build/bin  # the program folder: language files and Option.ini beside the program
exec ./bench_firmware "$@"
