#!/usr/bin/env bash
# Starts the game; without a display it says so, prints a headless command that works as printed, and
# fails.
set -euo pipefail
bin="$(realpath "$1")"; shift
root="$(cd "$(dirname "$0")/.." && pwd)"
no_display_hint() {
  local tmp="${TMPDIR:-/tmp}/zuu-headless"
  echo "Run the game headless instead (screenshots and documents go to $tmp):" >&2
  echo "  $bin --headless --demo --script $root/tests/e2e/demo.txt --screenshots $tmp/shots --data-dir $tmp/data" >&2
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
exec "$bin" "$@"
