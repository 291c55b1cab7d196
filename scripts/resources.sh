#!/usr/bin/env bash
# Builds the resource generators and regenerates src/resources/programmordner/.
# Usage: scripts/resources.sh [BUILD_DIR]   (default build-test, configured by setup.sh)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/${1:-build-test}"
ziel="$root/src/resources/programmordner"
mkdir -p "$ziel"

cmake --build "$build" --target gen_texturen && "$build/tools/texturen/gen_texturen" "$ziel"
