#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the SQL tests also on a throwaway PostgreSQL server).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/with-postgres.sh ctest --test-dir "${QEL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
