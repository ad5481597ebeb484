# Logging shared by the scripts; sourced, never run on its own.

# log_to FILE STAGES: the next STAGES stages append their output to FILE, which starts empty.
log_to() {
  LOG_FILE=$1
  STAGE_COUNT=$2
  STAGE_NUMBER=0
  mkdir -p "$(dirname "$LOG_FILE")"
  : >"$LOG_FILE"
}

# stage TEXT COMMAND...: one progress line for the stage, its output in the log. On failure the
# end of the log is shown and the script stops with the command's status.
stage() {
  local text=$1 start status=0
  shift
  STAGE_NUMBER=$((STAGE_NUMBER + 1))
  printf '[%d/%d] %s ... ' "$STAGE_NUMBER" "$STAGE_COUNT" "$text"
  printf '\n== [%d/%d] %s: %s\n' "$STAGE_NUMBER" "$STAGE_COUNT" "$text" "$*" >>"$LOG_FILE"
  start=$SECONDS
  "$@" >>"$LOG_FILE" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "failed"
    echo "---- the end of $LOG_FILE:" >&2
    tail -n 40 "$LOG_FILE" >&2
    echo "---- $text failed (exit $status); the whole log is $LOG_FILE" >&2
    exit "$status"
  fi
  echo "done ($(((SECONDS - start) / 60))m$(((SECONDS - start) % 60))s)"
}

# print_skipped_tests BUILD_DIR: names each test that the last ctest run in BUILD_DIR skipped,
# with the reason its GoogleTest output gave.
print_skipped_tests() {
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  awk '
    /^\[  SKIPPED \] [^ ]+ \(/ {
      print "skipped " $4 ": " (reason == "" ? "no reason given" : reason)
      grab = 0; reason = ""; next
    }
    /: Skipped$/ { grab = 1; reason = ""; next }
    /^\[/ { grab = 0; next }
    grab && NF { reason = reason (reason == "" ? "" : " ") $0 }
  ' "$log" | sort
}
