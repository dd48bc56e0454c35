#!/usr/bin/env bash
# Time from choosing a model in the model combo to the end of its application and port probe,
# offscreen against two virtual printers on loopback TCP. Not a test: run by hand; the target is
# a choice within 1.05 times its floor (the printed ratio). The printers end their text answers
# with CR LF; "bare" plays printers whose answers have no line end.
# Usage: scripts/bench-model-select.sh [runs] [bare]
# The port library's time-outs (GEMESOK_PORT_READ_MS, ...) are kept at their defaults unless set.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j3 --target bench_model_select >/dev/null
cd build/bin  # the program folder: language files and Option.ini beside the program
exec ./bench_model_select "${1:-11}" "${@:2}"
