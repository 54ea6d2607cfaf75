#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the SQL tests also on a throwaway PostgreSQL server),
# then says how long the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

started=$SECONDS
scripts/build.sh
built=$SECONDS
echo "test.sh: build took $(( (built - started) / 60 )) min $(( (built - started) % 60 )) s"

status=0
scripts/with-postgres.sh ctest --test-dir "${QEL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" || status=$?
tested=$SECONDS
echo "test.sh: tests took $(( (tested - built) / 60 )) min $(( (tested - built) % 60 )) s"
exit $status
