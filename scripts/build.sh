#!/usr/bin/env bash
# Configures and builds one preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
# One compiler cache serves every checkout on the machine (the work tree and CI's fresh clone):
# paths below the checkout are hashed relative to it, and the build folder's own path not at all.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if command -v ccache >/dev/null && [ "$(ccache --get-config max_size)" = "5.0G" ]; then
  ccache --set-config=max_size=30G >/dev/null
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$jobs" "$@"
