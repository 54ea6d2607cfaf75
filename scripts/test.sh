#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the SQL tests also on a throwaway PostgreSQL server),
# then says how long the build and the tests took, how many of the cases listed passed, failed and
# were skipped, and names each case that did not end (a crash, its time limit) or never ran.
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

# One shuffled pass: every program runs its cases in an order of the seed, printed so that a run
# that fails can be repeated in its order (QEL_TEST_SEED=<seed> scripts/test.sh).
seed="${QEL_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
echo "test.sh: the cases run shuffled with seed $seed"

started=$SECONDS
status=0
ctest_output="$build_dir/Testing/ctest-output.txt"
mkdir -p "$build_dir/Testing"
scripts/with-postgres.sh ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" \
  --output-log "$ctest_output" || status=$?
took tests "$started"
# The cases, where ctest counts its entries (a suite each): each case that crashed or was stopped
# at its time limit, and each that never ran after it, by name.
scripts/count-cases.sh "$build_dir" "$ctest_output" || status=1
echo "test.sh: the cases ran shuffled with seed $seed"
exit $status
