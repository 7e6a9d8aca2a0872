# shellcheck shell=bash
# What the script tests share. Source it after setting TOPIC (the name the lines begin with);
# a test may define case_setup, which runs first in each case's subshell.
#
#   run_case NAME FUNCTION   runs FUNCTION in a subshell of its own, so no answer is carried
#                            over, and prints "ok - TOPIC: NAME" or "not ok - ..." with its output
#   fail MESSAGE             ends the case as failed
#   finish                   prints the counts; its status is the run's
PASSED=0
FAILED=0

run_case() {
  local name="$1" out rc=0
  out="$( (if declare -F case_setup >/dev/null; then case_setup; fi; "$2") 2>&1)" || rc=$?
  if [ "$rc" -eq 0 ]; then
    PASSED=$((PASSED + 1))
    echo "ok - $TOPIC: $name"
  else
    FAILED=$((FAILED + 1))
    echo "not ok - $TOPIC: $name"
    sed 's/^/    | /' <<<"$out"
  fi
}

fail() { echo "FAIL: $*"; exit 1; }

finish() {
  echo "$TOPIC: $PASSED ok, $FAILED not ok"
  [ "$FAILED" -eq 0 ]
}
