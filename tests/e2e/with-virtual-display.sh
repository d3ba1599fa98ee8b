#!/usr/bin/env bash
# Runs a command on a virtual display of its own and gives its exit status. Xvfb picks a free display
# number itself (-displayfd), so runs side by side (ctest -j, other checkouts) never race for one as
# xvfb-run -a can; the server is ended and waited for before this returns, and its own messages go
# to a file, not into the command's output.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x900x24 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$dir/display" ]; then
    echo "with-virtual-display: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    kill "$server" 2>/dev/null
    exit 125
fi
DISPLAY=":$(head -n1 "$dir/display")" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
