#!/usr/bin/env bash
# The window's fifteen screens of each model into a folder (default shots/<commit>), offscreen, so
# that two builds can be compared pixel by pixel:
#   bash scripts/shots.sh [folder] [model ...]
#   compare with e.g.: cmp -s a/hB8B/05-tab4.png b/hB8B/05-tab4.png, or ImageMagick's compare -metric AE
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots/$(git rev-parse --short HEAD)}"
shift || true
out="$(realpath -m "$out")"
models=("$@")
if ((${#models[@]} == 0)); then
  models=(hB8B tQ1V rT2D gM5Z hN9Z "ZN115 PLUS" "qG550 Plus")
fi
cmake --build --preset default --target window_shots >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for m in "${models[@]}"; do
  (cd build/bin && ./window_shots "$m" "$out/$m") || echo "shots of $m failed" >&2
done
echo "$out"
