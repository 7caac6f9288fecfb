#!/usr/bin/env bash
# The one-line summary of the test cases that skipped in a run, read from the log the test programs write
# under TOVRAK_SKIPPED_TESTS (a line a case: "Suite.Test<TAB>reason"): how many skipped, and for each reason
# how many, the most common first. CTest's own summary counts a suite whose cases skipped as passed.
# Usage: scripts/skipped-tests.sh LOG
set -euo pipefail
log=${1:?usage: scripts/skipped-tests.sh LOG}
if [ ! -s "$log" ]; then
    echo "No test case skipped."
    exit 0
fi
total=$(wc -l <"$log")
reasons=$(cut -f2- "$log" | sort | uniq -c | sort -k1,1nr -k2 |
    sed -E 's/^ *([0-9]+) (.*)$/\1 × \2/' | paste -sd'|' | sed 's/|/ | /g')
echo "Skipped $total test cases: $reasons (each case in $log)"
