#!/usr/bin/env bash
# Prints the soldier editor's screen as the editor shows it in an 80 x 25
# terminal, from a run on a demo game: the picture in the README.
#   scripts/soldier-screen.sh [vantosea|vantosky]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v tmux >/dev/null || { echo "tmux is needed: apt-get install tmux" >&2; exit 1; }
prog=${1:-vantosea}
ed=tftd
[ "$prog" = vantosky ] && ed=ufo
cmake -S . -B build >/dev/null
cmake --build build --target "$prog" "mkdemo-$ed" >/dev/null

# The temporary home is named with as many characters as /home/player,
# which it shows as, so that the frame around the game path stays whole.
home=$(mktemp -d /tmp/vXXXXXX)
session=vanto-screen-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$home"' EXIT
game=$home/dosgames/$ed
build/mkdemo "$ed" "$game" >/dev/null
tmux new-session -d -s "$session" -x 80 -y 25 \
  "cd '$home' && HOME='$home' XDG_CONFIG_HOME= LANG=C.UTF-8 ESCDELAY=10 exec '$PWD/build/$prog' '$game/GAME_1'"

wait_for() {
  for _ in $(seq 200); do
    tmux capture-pane -p -t "$session" | grep -q "$1" && return 0
    sleep 0.05
  done
  echo "the editor did not show: $1" >&2
  exit 1
}
wait_for "Show Unused Records"
tmux send-keys -t "$session" s
wait_for "Edit Soldier Data"
sleep 0.3
tmux capture-pane -p -t "$session" | sed "s|$home|/home/player|g"
