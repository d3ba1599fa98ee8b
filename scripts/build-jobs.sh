#!/usr/bin/env bash
# Prints how many compile jobs fit this machine: the cores, but no more than the free memory holds at
# MB_PER_JOB megabytes each (at least one). The free memory is the machine's available memory or, when
# it is less, what this process's memory cgroup still allows (a container, systemd-run -p MemoryMax),
# since /proc/meminfo shows the whole machine's.
set -euo pipefail
per=${1:?usage: build-jobs.sh MB_PER_JOB}
cores=$(nproc)
free_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)

limit_left() {  # LIMIT_FILE USAGE_FILE: megabytes left under the limit, nothing when there is none
  local limit usage
  limit=$(cat "$1" 2>/dev/null) || return 0
  usage=$(cat "$2" 2>/dev/null) || return 0
  case "$limit" in max | "" ) return 0 ;; esac
  # cgroup v1 writes "no limit" as a number near 2^63.
  [ "${#limit}" -ge 19 ] && return 0
  echo $(((limit - usage) / 1048576))
}
v2=$(awk -F: '$1 == "0" { print $3 }' /proc/self/cgroup 2>/dev/null || true)
v1=$(awk -F: '$2 ~ /(^|,)memory(,|$)/ { print $3 }' /proc/self/cgroup 2>/dev/null || true)
for left in $(limit_left "/sys/fs/cgroup$v2/memory.max" "/sys/fs/cgroup$v2/memory.current") \
            $(limit_left "/sys/fs/cgroup/memory$v1/memory.limit_in_bytes" "/sys/fs/cgroup/memory$v1/memory.usage_in_bytes"); do
  [ "$left" -lt "$free_mb" ] && free_mb=$left
done
jobs=$((free_mb / per))
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt "$cores" ] && jobs=$cores
echo "$jobs"
