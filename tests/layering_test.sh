#!/usr/bin/env bash
# The layers: a folder's code can include the headers of the layers below it
# and nothing else. Each case compiles a one-line file with the exact flags of
# a real source of the folder (from compile_commands.json) and expects the
# include to be found or not.
set -u
build=$1
src=$(cd "$(dirname "$0")/../src" && pwd)
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"

# The compile command of the first source of a folder, with the source and
# output replaced by ours.
command_for() {
  python3 - "$build/compile_commands.json" "$src/$1/" "$work/probe.cpp" "$work/probe.o" <<'PY'
import json, shlex, sys
commands, folder, probe, out = sys.argv[1:]
for c in json.load(open(commands)):
    if c["file"].startswith(folder):
        args = shlex.split(c["command"])
        args = [probe if a == c["file"] else a for a in args]
        i = args.index("-o"); args[i + 1] = out
        print(shlex.join(args)); break
PY
}

# folder, header, yes|no
while read -r folder header allowed; do
  [ -n "$folder" ] || continue
  cmd=$(command_for "$folder")
  [ -n "$cmd" ] || fail "no compile command for $folder"
  printf '#include "%s"\n' "$header" > "$work/probe.cpp"
  if (cd "$build" && eval "$cmd") >"$work/log" 2>&1; then found=yes; else found=no; fi
  if [ "$found" != "$allowed" ]; then
    cat "$work/log"
    fail "$folder including $header: expected $allowed, got $found"
  fi
  echo "$folder -> $header: $found"
done <<'CASES'
chart base/text.h yes
chart platform/files.h yes
chart play/run_state.h no
chart config/settings.h no
chart sound/sound.h no
gfx render/layout.h no
gfx sound/sound.h no
gfx config/settings.h no
sound config/settings.h no
config sound/sound.h no
input gfx/display.h no
base platform/platform.h no
platform config/settings.h no
library play/run_state.h no
library chart/chart.h yes
library config/settings.h no
play render/layout.h no
play render/play_screen.h no
render play/run_state.h yes
render play/play_state.h yes
render screens/title_screen.h no
play config/settings.h yes
screens play/run_state.h yes
screens render/play_screen.h yes
screens app/cmdline.h no
play screens/result_screen.h no
app screens/result_screen.h yes
screens app/screen_flow.h no
library config/settings.h no
library config/skin.h no
config gfx/display.h no
config library/song_list.h no
render config/skin.h yes
app screens/music_select.h yes
CASES
