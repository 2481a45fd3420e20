#!/usr/bin/env bash
# Runs a command (the office) as long as it works, however slowly: it is ended only when it and
# every process it started have used less than a second of processor time in IDLE seconds. A
# loaded machine makes the office slow, never idle, so a fixed time limit would end good builds.
# Usage: watch-office.sh IDLE command [argument...]; exits with the command's code, 124 if hung.
set -u
idle=$1
shift
tick=$(getconf CLK_TCK)

# Sets TREE to the command's processes and TICKS to their processor time, ended children included.
measure() {
  local -A parent=() used=()
  local f line p i
  local -a a
  for f in /proc/[0-9]*/stat; do
    { read -r line <"$f"; } 2>/dev/null || continue
    p=${f#/proc/}
    p=${p%/stat}
    # The name in parentheses may hold spaces; the fields after it do not.
    a=(${line##*) })
    parent[$p]=${a[1]}
    used[$p]=$((a[11] + a[12] + a[13] + a[14]))
  done
  TREE=("$office")
  TICKS=0
  for ((i = 0; i < ${#TREE[@]}; i++)); do
    TICKS=$((TICKS + ${used[${TREE[i]}]:-0}))
    for p in "${!parent[@]}"; do
      [ "${parent[$p]}" = "${TREE[i]}" ] && TREE+=("$p")
    done
  done
}

end_office() {
  measure
  kill -TERM "${TREE[@]}" 2>/dev/null
  for _ in 1 2 3 4 5; do
    kill -0 "$office" 2>/dev/null || break
    sleep 1
  done
  kill -KILL "${TREE[@]}" 2>/dev/null
  wait "$office" 2>/dev/null
}

"$@" &
office=$!
# A build stopped by hand takes the office with it (a background job here ignores SIGINT).
trap 'end_office; exit 130' INT TERM HUP
measure
mark=$TICKS
since=$SECONDS
while kill -0 "$office" 2>/dev/null; do
  sleep 1
  measure
  if ((TICKS - mark >= tick || TICKS < mark)); then
    mark=$TICKS
    since=$SECONDS
  elif ((SECONDS - since >= idle)); then
    echo "$1 did no work for $idle seconds and was ended as hung" >&2
    end_office
    exit 124
  fi
done
wait "$office"
