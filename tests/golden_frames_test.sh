#!/usr/bin/env bash
# Golden frames: scripted headless plays of the demo charts, each snapped once,
# compared byte for byte with tests/golden/*.png (a headless run is the same
# every time). When the drawing changes on purpose, scripts/update-golden
# writes them anew (this script with --update).
#   golden_frames_test.sh BIN GAME_DIR [--update]
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
game=$(cd "$2" && pwd)
update=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
golden="$here/golden"
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"

mkdir -p "$work/dir"
for f in font.pic screen-b.pic screen-7.pic screen-m.pic listen.pic backgr.bmp; do
  [ -f "$game/$f" ] || fail "no $f in $game"
  ln -s "$game/$f" "$work/dir/$f"
done

# name | chart | settings | when (see scripts/play_script.py)
cases=(
  "key5-bga|yoake/yoake_5k.bms|STYLE=0|hit:14000+30"
  "key7-double|first_light/first_light_2p.bms|STYLE=2 2PLAY=1|hit:20000+30"
  "key5-2players-miss|first_light/first_light_2p.bms|STYLE=0 NOTEFORM=1 EFFECTPOS=3|miss+250"
  "scan|yoake/yoake_5k.bms|STYLE=4|hit:14000+30"
  "listen|yoake/yoake_5k.bms|STYLE=6|m0+14000"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name chart settings when <<<"$c"
  sets=()
  for s in $settings; do sets+=(--set "$s"); done
  python3 "$here/../scripts/play_script.py" "$bin" "$work/dir" "$game/demo/$chart" "$work/$name.txt" "${sets[@]}" \
    --snap "$work/$name.png@$when" || fail "$name: no script"
  "$bin" --headless --dir "$work/dir" --seed 1 --play "$game/demo/$chart" --script "$work/$name.txt" "${sets[@]}" \
    >/dev/null 2>"$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
  [ -f "$work/$name.png" ] || fail "$name: no frame"
  if [ "$update" = "--update" ]; then
    cp "$work/$name.png" "$golden/$name.png"
    echo "wrote $golden/$name.png"
  elif ! cmp -s "$work/$name.png" "$golden/$name.png"; then
    echo "FAIL: $name differs from tests/golden/$name.png (scripts/update-golden when the change is meant)"
    failed=1
  else
    echo "$name: same"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "golden frames: ok"
