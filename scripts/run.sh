#!/usr/bin/env bash
# Sets up, builds and starts tessmars in its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/apps/tessmars/tessmars "$@"
