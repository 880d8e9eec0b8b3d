#!/usr/bin/env bash
# Starts the game in a window; on a machine with no display, runs a short scripted demo
# through the headless runner and writes screenshots to out/.
set -euo pipefail
BUILD=${1:-build}
BIN="$BUILD/bin"

has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || return 1
  return 0
}

if has_display; then
  exec "$BIN/tombik"
fi

echo "No display found: running a short headless demo instead (screenshots in out/)."
mkdir -p out
demo() {  # scene seconds name [input]
  local args=(--scene "$1" --seconds "$2" --screenshot "out/$3.png")
  [ -n "${4:-}" ] && args+=(--input "$4")
  # The game's log goes to out/NAME.log; it is shown only when the run fails.
  if ! "$BIN/tombik-sim" "${args[@]}" >/dev/null 2>"out/$3.log"; then
    cat "out/$3.log" >&2
    exit 1
  fi
  echo "  out/$3.png"
}
demo AnaMenu 1 menu
[ -f content/scenes/LevelSec.json ] && demo LevelSec 1 level-select
while read -r scene seconds name input; do
  case "$scene" in ''|'#'*) continue ;; esac
  demo "$scene" "$seconds" "$name" "content/demo/$input"
done < content/demo/demos.txt
