#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while.
# Usage: scripts/fuzz.sh [SECONDS per target, default 600] [CORPUS_ROOT]
# Each target <name> keeps its corpus in CORPUS_ROOT/<name> (default
# build-fuzz/corpus/<name>), starts from the seeds in fuzz/seeds/<name> when
# there are any (inputs up to 400 kB, so whole drawings with pictures are
# reached), and leaves crashing inputs in build-fuzz/crashes/<name>/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
corpusroot=${2:-$root/build-fuzz/corpus}

if ! command -v clang++ >/dev/null 2>&1; then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends clang
  else
    echo "clang is missing. Run as root:" >&2
    echo "  apt-get install -y clang" >&2
    exit 1
  fi
fi

# The other build dependencies are those of every build.
CC=clang CXX=clang++ "$root/scripts/setup.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=OFF
cmake --build "$root/build-fuzz"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system libraries Qt loads are not ours.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
status=0
mapfile -t targets < <(find "$root/build-fuzz/fuzz" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets found" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name%_fuzz}
  corpus="$corpusroot/$name"
  crashes="$root/build-fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  dirs=("$corpus")
  [[ -d "$root/fuzz/seeds/$name" ]] && dirs+=("$root/fuzz/seeds/$name")
  echo "== $name: $seconds s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=4096 -max_len=400000 \
    -artifact_prefix="$crashes/" "${dirs[@]}"; then
    echo "== $name found a crash, see $crashes" >&2
    status=1
  fi
done
exit $status
