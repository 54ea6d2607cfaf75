#!/usr/bin/env bash
# Counts the cases of the last ctest run in a build folder against the cases its test programs list,
# where ctest counts only its entries (a suite each, its cases run in one process): how many passed,
# failed and were skipped, and by name each case that started and never ended (its process crashed
# or was stopped at its time limit) and each that never ran after it. Reads the run's log
# (Testing/Temporary/LastTest.log), the lists the build wrote (*_cases.cmake) and, when given,
# what ctest printed (--output-log), which says why an entry failed. Ends non-zero when a listed
# case of an entry that ran did not end.
#   scripts/count-cases.sh <build folder> [<ctest's own output>]
set -euo pipefail
build_dir="$1"
ctest_output="${2:-/dev/null}"
log="$build_dir/Testing/Temporary/LastTest.log"
[ -f "$log" ] || { echo "count-cases.sh: no test run in $build_dir" >&2; exit 1; }
[ -f "$ctest_output" ] || ctest_output=/dev/null
mapfile -t lists < <(find "$build_dir" -name '*_cases.cmake' | sort)

awk '
  # The lists: "add_test([=[<prefix>.<Suite>.<Case>]=] ...", in the order the programs list them.
  FILENAME ~ /_cases\.cmake$/ {
    if (match($0, /^add_test\(\[=\[[^]]+\]=\]/)) {
      name = substr($0, 13, RLENGTH - 15)
      if (!(name in listed)) {
        listed[name] = 1; order[++count] = name
        split(name, part, "."); known[part[1] "." part[2]] = 1; known[name] = 1
      }
    }
    next
  }
  # What ctest printed: "  12 - members.Engines/X (SEGFAULT)" below "The following tests FAILED:".
  FILENAME == ctest_output {
    if ($0 ~ /^The following tests FAILED:/) summary = 1
    else if (summary && match($0, /^[ \t]+[0-9]+ - [^ ]+ \(.*\)$/)) {
      line = $0; sub(/^[ \t]+[0-9]+ - /, "", line)
      entry = line; sub(/ .*$/, "", entry)
      reason = line; sub(/^[^ ]+ \(/, "", reason); sub(/\)$/, "", reason)
      why[entry] = reason
    }
    next
  }
  # The log: each entry of the lists from "3/523 Test: <entry>" to its end, its cases by gtest'"'"'s own
  # lines; the entries of no list (checks of the tree, benchmarks) are left out.
  /^[0-9]+\/[0-9]+ Test: / {
    entry = $3; prefix = ""
    if (entry in known) { ran[entry] = 1; prefix = entry; sub(/\..*$/, "", prefix) }
    next
  }
  prefix == "" { next }
  /^\[ RUN      \] / { started[prefix "." $4] = entry; next }
  /^\[       OK \] / { ended[prefix "." $4] = "passed"; next }
  /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { name = $4; sub(/,$/, "", name); ended[prefix "." name] = "failed"; next }
  /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { ended[prefix "." $4] = "skipped"; next }
  END {
    for (i = 1; i <= count; i++) {
      name = order[i]
      split(name, part, ".")
      suite = part[1] "." part[2]
      if (suite in ran) entryOf = suite
      else if (name in ran) entryOf = name
      else continue
      shown++
      if (name in ended) { tally[ended[name]]++; continue }
      if (name in started) {
        how = "its process ended midway"
        if (why[entryOf] == "Timeout") how = "stopped at its time limit"
        else if (why[entryOf] != "" && why[entryOf] != "Failed") how = "crashed (" why[entryOf] ")"
        cut[++cuts] = "  " how ": " name
      } else
        never[++nevers] = "  never ran: " name
    }
    printf "cases: %d listed, %d passed, %d failed, %d skipped", shown, tally["passed"], tally["failed"], tally["skipped"]
    if (cuts) printf ", %d did not end", cuts
    if (nevers) printf ", %d never ran", nevers
    printf "\n"
    for (i = 1; i <= cuts; i++) print cut[i]
    for (i = 1; i <= nevers; i++) print never[i]
    exit (cuts + nevers > 0)
  }' ctest_output="$ctest_output" "${lists[@]}" "$ctest_output" "$log"
