# Checks a run's log; sourced by the end-to-end runners.
#   check_log <log> [+line that must appear | -line that must not | ?line|line that must appear once the first does] ...
# Returns 1 (after saying which) when any check fails.
check_log() {
  local log=$1 failed=0 check text
  shift
  for check in "$@"; do
    text=${check:1}
    case $check in
      +*) grep -qF -- "$text" "$log" || { echo "missing from the log: $text"; failed=1; } ;;
      -*) grep -qF -- "$text" "$log" && { echo "unexpected in the log: $text"; failed=1; } ;;
      \?*)
        if grep -qF -- "${text%%|*}" "$log" && ! grep -qF -- "${text#*|}" "$log"; then
          echo "missing from the log after \"${text%%|*}\": ${text#*|}"
          failed=1
        fi ;;
    esac
  done
  return $failed
}
