#!/bin/bash
# Peak memory (the largest resident set, in MB of 10^6 bytes) of whole headless runs at scale 2:
# the care loop (a first start, then every room, each drawn) and the widget gallery (every page,
# each drawn for a while). Each run's figure is the kernel's own (getrusage through /usr/bin/time).
# Usage: bench/memory.sh BUILD_DIR [RUNS]   (the median of RUNS runs each, default 3)
set -u
build=${1:-build/bench}
runs=${2:-3}
game="$build/zuu"
[ -x "$game" ] || { echo "bench/memory.sh: $game is missing" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench/memory.sh: /usr/bin/time is missing" >&2; exit 1; }
here=$(cd "$(dirname "$0")/.." && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The widget gallery's pages one after the other, each drawn (a screenshot draws a headless frame).
{
    for ((page = 0; page < 14; ++page)); do
        printf 'frames 30\nscreenshot page-%02d\nkey right\n' "$page"
    done
    printf 'exit\n'
} >"$work/gallery.txt"

# The peak of one run in MB.
peak() {
    rm -rf "$work/data" "$work/shots"
    /usr/bin/time -f '%M' -o "$work/rss" "$game" --headless --scale 2 --seed 7 --clock 1767225600 \
        --data-dir "$work/data" --screenshots "$work/shots" "$@" >/dev/null 2>&1 ||
        echo "bench/memory.sh: the run failed: $*" >&2
    awk '{ printf "%.1f\n", $1 * 1024 / 1e6 }' "$work/rss"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/care" && : >"$work/widgets"
for ((i = 0; i < runs; ++i)); do
    peak --script "$here/scripts/tour.txt" >>"$work/care"
    peak --widget-gallery --script "$work/gallery.txt" >>"$work/widgets"
done
echo "peak memory at scale 2, median of $runs runs (MB, 10^6 bytes; aim at most 85):"
printf '  %-44s %6s\n' "care loop, a first start and every room" "$(median <"$work/care")"
printf '  %-44s %6s\n' "widget gallery, every page" "$(median <"$work/widgets")"
