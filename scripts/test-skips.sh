#!/usr/bin/env bash
# Lists the tests of the last ctest run in a build folder that were skipped, each with the reason it
# gave (what the machine lacks: root, a virtual display, a mount). Prints nothing when none was.
log="${1:-.}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); grab = 0; next }
    / Skipped$/ && name != "" { grab = 1; next }
    grab && /^\[  SKIPPED \]/ { grab = 0; next }
    grab { reasons[name] = (name in reasons ? reasons[name] " " : "") $0 }
    END {
        n = 0
        for (k in reasons) n++
        if (n == 0) exit
        print "Skipped for want of what the machine lacks (see README, Tests):"
        for (k in reasons) { r = reasons[k]; sub(/^ +/, "", r); print "  " k ": " r }
    }' "$log"
