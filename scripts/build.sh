#!/usr/bin/env bash
# Configures and builds into build/ (or the folder named by QEL_BUILD_DIR) the whole tree, or the
# targets given (--target ...).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QEL_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" "$@"
