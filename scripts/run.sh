#!/usr/bin/env bash
# Installs what is missing, builds the programs and the tools the README names (no test, benchmark or
# check), and starts the main program in the git-ignored work/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target qel_programs
mkdir -p work
cd work
exec ../"${QEL_BUILD_DIR:-build}"/bin/QEL2009
