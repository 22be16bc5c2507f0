# Sourced by the scripts: runs a long step so that a newcomer sees it move.
# watched WHAT COMMAND...: runs the command with its output shown as it comes, and after every
# 25 seconds without a line says that WHAT is still under way and for how long. Returns the
# command's exit status.
watched() {
  local what=$1 start=$SECONDS line status errexit=false
  shift
  case $- in *e*) errexit=true ;; esac
  set +e
  "$@" 2>&1 | {
    while :; do
      if IFS= read -r -t 25 line; then
        printf '%s\n' "$line"
      elif [ $? -gt 128 ]; then
        [ -n "$line" ] && printf '%s' "$line"
        echo "... $what: $((SECONDS - start)) s"
      else
        [ -n "$line" ] && printf '%s\n' "$line"
        break
      fi
    done
  }
  status=${PIPESTATUS[0]}
  if $errexit; then set -e; fi
  return "$status"
}
