# Sourced by the whole-program tests: work_dir makes a fresh work folder
# whose path holds no "emu" in any letter case. The game refuses to run from
# a folder below such a path, and mktemp's random names hold those letters
# about once in a thousand.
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
