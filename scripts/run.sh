#!/usr/bin/env bash
# Installs what is missing, builds, starts the virtual printer on 127.0.0.1 and starts the program
# with a demo LOCALAPPDATA (demo/localappdata) whose last model, hB8B, is saved with the virtual
# printer as its TCP/IP port. The virtual printer is stopped when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

model="${GEMESOK_DEMO_MODEL:-hB8B}"
coproc VP { exec build/bin/vprinter --port 0 --model "$model"; }
vp_pid=$VP_PID
trap 'kill "$vp_pid" 2>/dev/null || true; wait "$vp_pid" 2>/dev/null || true' EXIT
read -r port <&"${VP[0]}"
echo "virtual printer $model on NET,127.0.0.1,$port"

# The maker's edition (Option.ini beside the program) keeps its settings in this folder.
export LOCALAPPDATA="$PWD/demo/localappdata"
edition_dir="$LOCALAPPDATA/SW47995Gbh/OcUserData"
mkdir -p "$edition_dir"
cat > "$edition_dir/PrtConfig_SysPm.ini" <<EOF
[SysPm]
LastSelPrtName=$model

[SysPm_LastPrtPort]
${model}_LastPrt=$model
${model}_LastPortTypeId=4
${model}_LastPrtPort=NET,127.0.0.1,$port
EOF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
build/bin/gemesok-utility "$@"
