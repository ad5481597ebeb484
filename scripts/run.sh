#!/usr/bin/env bash
# Set-up, build, and the program's main job on the bundled sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
echo "Tolvarine: the libraries are built; the application itself is not built yet."
