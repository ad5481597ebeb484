#!/usr/bin/env bash
# Configures and builds one preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$jobs" "$@"
