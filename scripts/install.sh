#!/usr/bin/env bash
# Builds the three modules, installs them into the user's plug-in folders and checks that the
# installed VST3 loads and processes audio.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j "$(nproc)" Movra_All movra_smoke_check

artefacts=build/plugin/Movra_artefacts/Release
mkdir -p "$HOME/.vst3" "$HOME/.vst" "$HOME/.aax"
rm -rf "$HOME/.vst3/Movra.vst3"
cp -r "$artefacts/VST3/Movra.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/libMovra.so" "$HOME/.vst/"
cp "$artefacts/AAX/Movra.aaxplugin.so" "$HOME/.aax/"

echo "Installed: $HOME/.vst3/Movra.vst3, $HOME/.vst/libMovra.so, $HOME/.aax/Movra.aaxplugin.so"
build/tests/movra_smoke_check "$HOME/.vst3/Movra.vst3"
