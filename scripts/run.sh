#!/usr/bin/env bash
# Starts the game; without a display it says so and points to the headless mode.
set -euo pipefail
bin="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "dummy" ]; then
  case " $* " in
    *" --headless "*|*" --help "*|*" --version "*|*" --list-notifications "*) ;;
    *)
      echo "No display found (DISPLAY is not set)."
      echo "Run the game headless instead, for example:"
      echo "  $bin --headless --script tests/e2e/demo.txt --screenshots /tmp/zuu-shots"
      echo "or open a virtual display: xvfb-run -a make run"
      exit 0 ;;
  esac
fi
exec "$bin" "$@"
