#!/usr/bin/env bash
# Plays a script of taps, drags and keys with the mouse and keyboard in the game's real window on a
# virtual display, photographing the window where the script says: the check that a person can play
# the game in `make run`. The script uses the headless commands wait, tap, drag, key, text and
# screenshot (and touch 1 began|moved|ended X Y for a held button), in content units; a fresh data folder makes it a first start. `expect EVENT
# [KEY=VALUE]` waits up to 8 s for the game to report the analytics event EVENT (with that
# parameter) after the one the previous expect found, and fails the check when it does not come:
# so a step that did not happen fails the check rather than leaving a picture of nothing.
# `seek EVENT[,KEY=VALUE] X Y` taps at X Y only while EVENT has not come since the last expect.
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

# The analytics stand-in appends one JSON line per event to the documents folder as it happens.
events="$out/data/analytics.jsonl"
seen=0
# The line, counted after the one the last expect found, where EVENT (with KEY=VALUE) is reported.
find_event() {
  local name="$1" param="${2:-}" pattern
  pattern="\"event\": *\"$name\""
  if [ -n "$param" ]; then pattern="$pattern.*\"${param%%=*}\": *\"${param#*=}\""; fi
  tail -n "+$((seen + 1))" "$events" 2>/dev/null | grep -n -m1 -E "$pattern" | cut -d: -f1 || true
}
expect_event() {
  local match
  for _ in $(seq 80); do
    match="$(find_event "$@")"
    if [ -n "$match" ]; then
      seen=$((seen + match))
      return 0
    fi
    sleep 0.1
  done
  return 1
}
tap_at() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(at "$1" "$2") mousedown 1
  pause 60
  xdotool mouseup 1
}

line_number=0
while IFS= read -r line || [ -n "$line" ]; do
  line_number=$((line_number + 1))
  read -r command a b c d e <<<"$line" || true
  case "$command" in
    "" | "#"*) ;;
    wait) pause "$a" ;;
    tap) tap_at "$a" "$b" ;;
    seek)
      # seek EVENT[,KEY=VALUE] X Y: a tap there unless the game has reported EVENT since the last
      # expect (a search for something whose place the game draws, such as the gift box).
      if [ -z "$(find_event "${a%%,*}" "$(if [[ "$a" == *,* ]]; then echo "${a#*,}"; fi)")" ]; then
        tap_at "$b" "$c"
        pause 700
      fi ;;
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
    touch)
      # touch 1 began|moved|ended X Y: the mouse button held over several lines (a long rub).
      # shellcheck disable=SC2046
      case "$b" in
        began) xdotool mousemove --window "$window" $(at "$c" "$d") mousedown 1 ;;
        moved) xdotool mousemove --window "$window" $(at "$c" "$d") ;;
        *) xdotool mousemove --window "$window" $(at "$c" "$d") mouseup 1 ;;
      esac ;;
    key) xdotool key --window "$window" "$a" ;;
    text) xdotool type --window "$window" "${line#text }" ;;
    expect)
      if ! expect_event "$a" "$b"; then
        echo "$script:$line_number: the game did not report $a${b:+ with $b}: the step did not happen" >&2
        exit 1
      fi ;;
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
