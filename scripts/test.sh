#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the SQL tests also on a throwaway PostgreSQL server),
# then says how long the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# took <what> <since>: how long since <since> (seconds of this script)
took() { echo "test.sh: $1 took $(( (SECONDS - $2) / 60 )) min $(( (SECONDS - $2) % 60 )) s"; }

started=$SECONDS
scripts/build.sh
took build "$started"

started=$SECONDS
status=0
scripts/with-postgres.sh ctest --test-dir "${QEL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" || status=$?
took tests "$started"
exit $status
