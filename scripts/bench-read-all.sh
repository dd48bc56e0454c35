#!/usr/bin/env bash
# Time of the parameter page's read-all (btnGet to the end of both workers), offscreen against two
# virtual printers on loopback TCP, and its ratio to the floor: the pauses the protocol prescribes
# for the commands the printer received, plus the reader's pause at its end. Not a test: run by
# hand; the target is within 1.10 x the floor on both paths. The printers end their text answers
# with CR LF; "bare" plays printers whose answers have no line end.
# Usage: scripts/bench-read-all.sh [runs] [bare]
# The port library's time-outs (GEMESOK_PORT_READ_MS, ...) are kept at their defaults unless set.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_read_all >/dev/null
cd build/bin  # the program folder: language files and Option.ini beside the program
exec ./bench_read_all "${1:-3}" "${@:2}"
