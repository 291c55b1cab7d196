#!/usr/bin/env bash
# Builds the resource generators and regenerates src/resources/programmordner/.
# Usage: scripts/resources.sh [BUILD_DIR]   (an already configured build folder)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build-test}
out="$root/src/resources/programmordner"
cmake --build "$root/$build" --target gen_symbole && "$root/$build/tools/symbole/gen_symbole" "$root/tools/symbole/symbole.txt" "$out"
