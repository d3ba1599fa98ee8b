#!/usr/bin/env bash
# Starts the game; without a display it says so, prints a headless command that works as printed (a
# short tour of the game with screenshots), and fails. Ctrl+C ends the game, not make.
set -euo pipefail
bin="$(realpath "$1")"; shift
root="$(cd "$(dirname "$0")/.." && pwd)"
no_display_hint() {
  local tmp="${TMPDIR:-/tmp}/zuu-headless"
  echo "Take a headless tour of the game instead (screenshots and documents go to $tmp):" >&2
  echo "  $bin --headless --script $root/scripts/tour.txt --screenshots $tmp/shots --data-dir $tmp/data" >&2
  echo "or open a virtual display: xvfb-run -a make run" >&2
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  case " $* " in
    *" --headless "*|*" --help "*|*" --version "*|*" --list-notifications "*) ;;
    *)
      echo "No display found (DISPLAY is not set)." >&2
      no_display_hint
      exit 1 ;;
  esac
fi
# The game in a process group of its own that holds the terminal, so that Ctrl+C reaches the game
# alone: it saves and ends (status 130), and make sees a normal end instead of an interrupt.
set -m
status=0
"$bin" "$@" || status=$?
if [ "$status" -eq 130 ]; then status=0; fi
exit "$status"
