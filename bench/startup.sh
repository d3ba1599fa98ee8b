#!/bin/bash
# Start-up, whole processes: the game headless (one frame, then exit) with a fresh documents folder
# and with the one a previous run left, against a plain SDL program that shows one frame. Each run
# gives two figures (bench/startup_launch): from exec to the first frame shown (the game draws its
# first frame as a window would), and from exec to the end of the process. Prints the median of
# RUNS runs of each (default 15) and the ratios to the minimal program.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -u
build=${1:-build/bench}
runs=${2:-15}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\nexit\n' >"$work/script.txt"
launch="$build/bench/startup_launch"
for p in "$launch" "$build/bench/minimal_sdl" "$build/zuu"; do
    [ -x "$p" ] || { echo "bench/startup.sh: $p is missing (build with -DZUU_BENCH=ON)" >&2; exit 1; }
done

# "WHOLE_US FIRST_US" of one run of the program.
timed() { "$launch" "$work/stamp" "$@" || echo "failed: $*" >&2; }
median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

game=("$build/zuu" --headless --script "$work/script.txt" --data-dir)
"${game[@]}" "$work/kept" >/dev/null 2>&1 # the documents a first start writes
: >"$work/minimal" && : >"$work/fresh" && : >"$work/kept.txt"
for ((i = 0; i < runs; ++i)); do
    # Interleaved, so a noisy machine moves all three alike.
    timed "$build/bench/minimal_sdl" >>"$work/minimal"
    rm -rf "$work/fresh.d"
    timed "${game[@]}" "$work/fresh.d" >>"$work/fresh"
    timed "${game[@]}" "$work/kept" >>"$work/kept.txt"
done
column() { awk -v c="$1" '{ print $c }' "$2" | median; }
mw=$(column 1 "$work/minimal") mf=$(column 2 "$work/minimal")
fw=$(column 1 "$work/fresh") ff=$(column 2 "$work/fresh")
kw=$(column 1 "$work/kept.txt") kf=$(column 2 "$work/kept.txt")
echo "start-up, median of $runs runs (ms; ratio to the minimal program):"
awk -v mw="$mw" -v mf="$mf" -v fw="$fw" -v ff="$ff" -v kw="$kw" -v kf="$kf" 'BEGIN {
    printf "  %-30s %22s %22s\n", "", "to the first frame", "whole process"
    printf "  %-30s %14.1f ms        %14.1f ms\n", "minimal SDL program", mf, mw
    printf "  %-30s %14.1f ms (%.2f x) %9.1f ms (%.2f x)\n", "game, fresh documents folder", ff, ff / mf, fw, fw / mw
    printf "  %-30s %14.1f ms (%.2f x) %9.1f ms (%.2f x)\n", "game, existing documents", kf, kf / mf, kw, kw / mw
    print "(aim: to the first frame at most 3 x the minimal program)" }'
