#!/usr/bin/env bash
# Plays a script of taps, drags and keys with the mouse and keyboard in the game's real window on a
# virtual display, photographing the window where the script says: the check that a person can play
# the game in `make run`. The script uses the headless commands wait, tap, drag, key, text and
# screenshot, in content units; a fresh data folder makes it a first start.
# Usage: scripts/window-check.sh [BINARY [SCRIPT [OUT]]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/release/zuu}")"
script="$(realpath "${2:-$root/scripts/window-care.txt}")"
out="${3:-${TMPDIR:-/tmp}/zuu-window-check}"
bash "$root/scripts/install-deps.sh" --window-check
rm -rf "$out" && mkdir -p "$out/shots" "$out/data"

display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 800x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game=""
trap 'kill $game $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1

SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$bin" --data-dir "$out/data" --seed 1 >"$out/game.log" 2>&1 &
game=$!
window="$(timeout 30 xdotool search --sync --name '^Zuu$' | head -1)"
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
# Content units to window pixels: the 320 x 480 content fills the window's width.
at() { awk -v x="$1" -v y="$2" -v w="$WIDTH" 'BEGIN { s = w / 320; printf "%d %d", x * s, y * s }'; }
pause() { sleep "$(awk -v ms="$1" 'BEGIN { print ms / 1000 }')"; }

line_number=0
while IFS= read -r line || [ -n "$line" ]; do
  line_number=$((line_number + 1))
  read -r command a b c d e <<<"$line" || true
  case "$command" in
    "" | "#"*) ;;
    wait) pause "$a" ;;
    tap)
      # shellcheck disable=SC2046
      xdotool mousemove --window "$window" $(at "$a" "$b") mousedown 1
      pause 60
      xdotool mouseup 1 ;;
    drag)
      # shellcheck disable=SC2046
      xdotool mousemove --window "$window" $(at "$a" "$b") mousedown 1
      steps=$((e / 20 > 0 ? e / 20 : 1))
      for i in $(seq "$steps"); do
        x=$(awk -v a="$a" -v c="$c" -v i="$i" -v n="$steps" 'BEGIN { print a + (c - a) * i / n }')
        y=$(awk -v b="$b" -v d="$d" -v i="$i" -v n="$steps" 'BEGIN { print b + (d - b) * i / n }')
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at "$x" "$y")
        pause 20
      done
      xdotool mouseup 1 ;;
    key) xdotool key --window "$window" "$a" ;;
    text) xdotool type --window "$window" "${line#text }" ;;
    screenshot) xwd -silent -id "$window" | "$root/scripts/xwd-to-ppm" | pnmtopng >"$out/shots/$a.png" ;;
    *) echo "$script:$line_number: the window check does not know '$command'" >&2; exit 1 ;;
  esac
  if ! kill -0 "$game" 2>/dev/null; then
    echo "$script:$line_number: the game has ended" >&2
    cat "$out/game.log" >&2
    exit 1
  fi
done <"$script"

kill -TERM "$game"
wait "$game" || true
game=""
echo "Window ${WIDTH}x${HEIGHT}; screenshots in $out/shots"
