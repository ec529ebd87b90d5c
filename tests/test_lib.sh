# Sourced by the whole-program tests: `fail`, and a fresh work folder in
# $work, removed when the test ends (folders a test made read-only too).
fail() { echo "FAIL: $*"; exit 1; }

# A fresh work folder whose path holds no "emu" in any letter case. The game
# refuses to run from a folder below such a path, and mktemp's random names
# hold those letters about once in a thousand.
work_dir() {
  local d tries=0
  while [ "$tries" -lt 100 ]; do
    d=$(mktemp -d) || return 1
    case "${d,,}" in
      *emu*) rmdir "$d" ;;
      *) echo "$d"; return 0 ;;
    esac
    tries=$((tries + 1))
  done
  echo "work_dir: every temporary folder name holds \"emu\" (TMPDIR=${TMPDIR:-})" >&2
  return 1
}

# make_program DIR: a program folder with the default skin of the game
# folder $game (its pictures linked).
make_program() {
  mkdir -p "$1"
  for f in "$game"/*.pic "$game"/*.bmp; do ln -s "$f" "$1/"; done
}

work=$(work_dir) || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
