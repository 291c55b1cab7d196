#!/usr/bin/env bash
# Builds the generators under tools/ and writes the shipped resources into
# src/resources/programmordner/ again (the generated files are committed).
# Usage: scripts/resources.sh [BUILD_DIR]   (default: build-resources)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build-resources}
ziel="$root/src/resources/programmordner"
if [[ ! -f "$root/$build/build.ninja" ]]; then
  "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=OFF
fi
gen() { cmake --build "$root/$build" --target "gen_$1" >/dev/null && "$root/$build/tools/$1/gen_$1" "${@:2}"; }
# One line per generator.
gen schraffuren "$root/tools/schraffuren/schraffuren.txt" "$ziel/Schraffuren/Standard"
gen texturen "$ziel"
gen symbole "$root/tools/symbole/symbole.txt" "$ziel"
