#!/usr/bin/env bash
# The main job: set up, build, install the plug-ins for the current user (~/.vst3, ~/.lv2) and
# render the built-in demo through the processor into tolvar-demo.wav.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh --target Tolvar_All tolvar-render

artefacts=build/Tolvar_artefacts/Release
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Tolvar.vst3" "$HOME/.lv2/Tolvar.lv2"
cp -R "$artefacts/VST3/Tolvar.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Tolvar.lv2" "$HOME/.lv2/"
echo "installed: $HOME/.vst3/Tolvar.vst3, $HOME/.lv2/Tolvar.lv2, standalone at $artefacts/Standalone/Tolvar"

build/tools/tolvar-render --demo tolvar-demo.wav
