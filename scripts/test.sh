#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the SQL tests also on a throwaway PostgreSQL server),
# then says how long the build and the tests took and how many cases passed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${QEL_BUILD_DIR:-build}"

# took <what> <since>: how long since <since> (seconds of this script)
took() { echo "test.sh: $1 took $(( (SECONDS - $2) / 60 )) min $(( (SECONDS - $2) % 60 )) s"; }

started=$SECONDS
scripts/build.sh
took build "$started"

# The tests' temporary files (a data-file set per case, the server's cluster) are kept in memory when
# it has room: every case writes and syncs sets of its own, and on a disk other work shares the
# cases waited on it far longer than they computed. The folder stands in for /tmp, and goes with the run.
if [ "$(df -P -k /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')" -gt 2000000 ] 2>/dev/null \
   && memory=$(mktemp -d /dev/shm/qel-tests.XXXXXX 2>/dev/null); then
  trap 'rm -rf "$memory"' EXIT
  chmod 1777 "$memory"
  export TMPDIR="$memory"
fi

started=$SECONDS
status=0
scripts/with-postgres.sh ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" || status=$?
took tests "$started"
# The cases, where ctest counts its entries (a suite each): a case that started and neither passed
# nor was skipped failed, or ended its process.
[ -f "$build_dir/Testing/Temporary/LastTest.log" ] && awk '
  /^\[ RUN      \] / { run++ }
  /^\[       OK \] / { passed++ }
  /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { skipped++ }
  END { printf "cases: %d passed, %d failed, %d skipped\n", passed, run - passed - skipped, skipped }' \
  "$build_dir/Testing/Temporary/LastTest.log"
exit $status
