#!/bin/bash
# Start-up to the first frame, whole processes: the game headless (one frame, then exit) with a
# fresh documents folder and with the one a previous run left, against a plain SDL program that
# shows one frame. Prints the median of RUNS runs of each (default 15) and the ratios.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -u
build=${1:-build/bench}
runs=${2:-15}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\nexit\n' >"$work/script.txt"

# Milliseconds of one run of the command.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || echo "failed: $*" >&2
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

game() { "$build/zuu" --headless --script "$work/script.txt" --data-dir "$1"; }
game "$work/kept" >/dev/null 2>&1 # the documents a first start writes
minimal=() fresh=() kept=()
for ((i = 0; i < runs; ++i)); do
    # Interleaved, so a noisy machine moves all three alike.
    minimal+=("$(timed "$build/bench/minimal_sdl")")
    rm -rf "$work/fresh"
    fresh+=("$(timed game "$work/fresh")")
    kept+=("$(timed game "$work/kept")")
done
m=$(printf '%s\n' "${minimal[@]}" | median)
f=$(printf '%s\n' "${fresh[@]}" | median)
k=$(printf '%s\n' "${kept[@]}" | median)
echo "start-up to the first frame, median of $runs runs:"
echo "  minimal SDL program           $m ms"
awk -v f="$f" -v k="$k" -v m="$m" 'BEGIN {
    printf "  game, fresh documents folder  %s ms  (%.2f x)\n", f, f / m
    printf "  game, existing documents      %s ms  (%.2f x)\n", k, k / m
    print "(aim: at most 3 x the minimal program)" }'
