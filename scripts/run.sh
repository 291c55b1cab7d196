#!/usr/bin/env bash
# Sets up, builds an optimised program and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" build-release -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=OFF
cmake --build "$root/build-release" --target quarnel
exec "$root/build-release/quarnel" "$@"
