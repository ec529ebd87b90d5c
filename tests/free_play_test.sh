#!/usr/bin/env bash
# Free play from the title, headless, with the demo jukebox: the notice, the
# title, the music select, the loading screen, the play and the way back,
# each screen caught in a snapshot (left in $FREE_PLAY_SHOTS when it is set);
# the run ends by itself from the title's EXIT. Then: a folder without
# charts, the quit message on every screen, a chart that cannot be loaded,
# two jukeboxes of a PATH, and single-chart mode from the command line.
set -u
bin=$1
game=$(cd "$2" && pwd)
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
shots=${FREE_PLAY_SHOTS:-$work/shots}
mkdir -p "$shots"

# A program folder: the default skin and a copy of the demo jukebox (a play
# may write records beside its charts).
make_program "$work/demo"
cp -r "$game/demo" "$work/demo/demo"

# Runs the game; stops it after 60 s (a run that does not end by itself).
run() {
  timeout 60 "$bin" --headless --seed 1 "$@" >"$work/out" 2>"$work/err"
}
# Seconds of virtual time the run lasted, from its sound output.
lasted() { soxi -D "$1"; }
# walk NAME FROM TO ARGS...: a run that must end by itself with status 0,
# between FROM and TO seconds of virtual time (the title's EXIT); its sound
# goes to NAME.wav.
walk() {
  local name=$1 from=$2 to=$3
  shift 3
  run "$@" --audio-out "$work/$name.wav"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status: $(cat "$work/err")"
  awk -v t="$(lasted "$work/$name.wav")" -v a="$from" -v b="$to" 'BEGIN { exit !(t > a && t < b) }' \
    || fail "$name: did not end at the title's EXIT but after $(lasted "$work/$name.wav") s"
}

# ---------------------------------------------------------------- the walk
# Times: the notice sweeps in for 1 s, every wipe takes 1 s, the title's
# entries slide in for 0.7 s, the loading screen sweeps for 1.1 s and the
# chart's first measure comes 3.84 s after its play starts.
cat >"$work/walk.txt" <<EOF
600 snap $shots/01-notice-sweeping.png
1050 snap $shots/02-notice.png
1100 press SPACE
1600 snap $shots/03-wipe.png
3000 snap $shots/04-title.png
3100 press ENTER
3500 snap $shots/05-select.png
3600 press DOWN
3800 snap $shots/06-select-down.png
4000 press ENTER
4500 snap $shots/07-loading-sweeping.png
5000 snap $shots/08-loading.png
16000 snap $shots/09-play.png
17000 press ESC
17500 snap $shots/10-wipe-after-play.png
21000 snap $shots/11-result.png
21100 press ENTER
22500 snap $shots/12-select-after-play.png
22600 press ESC
24600 snap $shots/13-title-again.png
24700 press ESC
24900 press ESC
EOF
# Ended by the second Esc on the title, within two frames.
walk walk 24.9 24.95 --dir "$work/demo" --script "$work/walk.txt" --result "$work/walk.json"
grep -q $'^STYLE 0\r$' "$work/demo/QZ.CFG" || fail "QZ.CFG not written"
for n in 01-notice-sweeping 02-notice 03-wipe 04-title 05-select 06-select-down 07-loading-sweeping 08-loading \
  09-play 10-wipe-after-play 11-result 12-select-after-play 13-title-again; do
  [ -s "$shots/$n.png" ] || fail "no snapshot $n"
done
same() { cmp -s "$shots/$1.png" "$shots/$2.png"; }
same 04-title 13-title-again || fail "the title is not the same when the screens walk back to it"
same 06-select-down 12-select-after-play || fail "the music select does not come back on the chart played"
same 05-select 06-select-down && fail "DOWN did not move the music select's cursor"
same 01-notice-sweeping 02-notice && fail "the notice did not sweep in"
same 07-loading-sweeping 08-loading && fail "the loading screen did not sweep in"
# DOWN from the first chart of the list (sorted by name in its folder)
# lands on the second one; Esc in the play gives its report.
python3 - "$work/walk.json" "$work/demo" <<'PY' || fail "the report of the play"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["chart"] == sys.argv[2] + "/demo/first_light/first_light_5k.bms", r["chart"]
assert r["endCode"] == 2 and r["loopResult"] == 0 and r["playMode"] == 0, r
assert r["players"][0]["notes"] == 145, r["players"][0]
PY

# ---------------------------------------------------------------- no charts
mkdir -p "$work/empty/notes"
echo "100 quit" >"$work/quit100.txt"
run --dir "$work/empty" --script "$work/quit100.txt"
status=$?
[ "$status" -eq 0 ] || fail "a folder without charts ended with status $status"
grep -qx "BMS data not found!!" "$work/out" || fail "no message about the missing charts: $(cat "$work/out")"
grep -qx "please insert BMS in subdir of Pulsoria" "$work/out" || fail "the message's second English line"
[ "$(grep -c . "$work/out")" -eq 5 ] || fail "the message has its Korean and English lines: $(cat "$work/out")"
[ -f "$work/empty/QZ.CFG" ] || fail "QZ.CFG not written before the message"

# ---------------------------------------------------------------- the quit message
# On any screen the quit message ends the program at once (the settings
# written, status 0); it is never taken for a menu choice.
while read -r at screen; do
  rm -f "$work/demo/QZ.CFG"
  grep -E '^[0-9]+ (press|down|up) ' "$work/walk.txt" | awk -v t="$at" '$1 < t' >"$work/quit.txt"
  echo "$at quit" >>"$work/quit.txt"
  run --dir "$work/demo" --script "$work/quit.txt" --audio-out "$work/quit.wav"
  status=$?
  [ "$status" -eq 0 ] || fail "quit on the $screen: status $status: $(cat "$work/err")"
  [ -f "$work/demo/QZ.CFG" ] || fail "quit on the $screen: QZ.CFG not written"
  awk -v t="$(lasted "$work/quit.wav")" -v at="$at" 'BEGIN { exit !(t >= at / 1000 && t < at / 1000 + 0.04) }' \
    || fail "quit on the $screen at $at ms: the program ran on to $(lasted "$work/quit.wav") s"
done <<'EOF'
500 notice
1500 wipe
3050 title
3500 music select
4500 loading screen
9000 play
17500 wipe after the play
19000 wipe back to the title
EOF

# ---------------------------------------------------------------- a chart that cannot be loaded
# The chart listed first cannot be read: its message, a key, and the music
# select again; the next chart plays.
make_program "$work/broken"
mkdir -p "$work/broken/songs/pack"
ln -s "$work/nowhere.bms" "$work/broken/songs/pack/0broken.bms"
printf '#TITLE one\r\n#BPM 240\r\n#00111:01\r\n' >"$work/broken/songs/pack/one.bms"
cat >"$work/broken.txt" <<EOF
1100 press SPACE
3000 press ENTER
3400 snap $shots/20-select-broken.png
3500 press ENTER
5000 snap $shots/21-load-failure.png
5200 press SPACE
6500 snap $shots/22-select-after-failure.png
6600 press DOWN
6800 press ENTER
17000 press ENTER
17500 press ENTER
20000 press ESC
22000 press ESC
22200 press ESC
EOF
walk broken 22.2 22.25 --dir "$work/broken" --script "$work/broken.txt" --result "$work/broken.json"
same 20-select-broken 22-select-after-failure || fail "the music select does not come back after the failure"
same 20-select-broken 21-load-failure && fail "no message for the chart that cannot be loaded"
python3 - "$work/broken.json" "$work/broken" <<'PY' || fail "the chart after the broken one did not play"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["chart"] == sys.argv[2] + "/songs/pack/one.bms" and r["endCode"] == 1, r
PY

# ---------------------------------------------------------------- jukeboxes of a PATH
# A PATH written on Windows (backslashes, another letter case, a trailing
# separator) with two jukeboxes: the music select opens on the jukebox list;
# the second one is read and its chart played; the PATH is written back as it was.
make_program "$work/multi"
mkdir -p "$work/packs/alpha/song" "$work/packs/beta/Song Two"
printf '#TITLE one\r\n#00111:01\r\n' >"$work/packs/alpha/song/one.bms"
printf '#TITLE two\r\n#BPM 240\r\n#00111:01\r\n' >"$work/packs/beta/Song Two/TWO.BMS"
path_line="PATH $work\\PACKS\\"
printf '%s\r\n' "$path_line" >"$work/multi/QZ.CFG"
cat >"$work/multi.txt" <<EOF
1100 press SPACE
3000 press ENTER
3200 snap $shots/40-jukeboxes.png
3300 press DOWN
3500 press ENTER
3700 snap $shots/41-select-beta.png
3800 press ENTER
14000 press ENTER
14500 press ENTER
16000 press ESC
18000 press ESC
18200 press ESC
EOF
walk multi 18.2 18.25 --dir "$work/multi" --script "$work/multi.txt" --result "$work/multi.json"
grep -qxF "$path_line"$'\r' "$work/multi/QZ.CFG" || fail "the PATH was not written back as it was: $(grep PATH "$work/multi/QZ.CFG")"
same 40-jukeboxes 41-select-beta && fail "the jukebox list and the song list look the same"
python3 - "$work/multi.json" "$work" <<'PY' || fail "the chart of the second jukebox did not play"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["chart"] == sys.argv[2] + "/packs/beta/Song Two/TWO.BMS" and r["endCode"] == 1, r
PY

# ---------------------------------------------------------------- single-chart mode
# The chart of the command line, in double quotes, is the whole song list.
cat >"$work/single.txt" <<EOF
1100 press SPACE
3000 snap $shots/30-title-single.png
3100 press ENTER
3500 snap $shots/31-select-single.png
3600 press ENTER
20000 press ESC
24000 press ENTER
24500 press ENTER
26000 press ESC
28000 press ESC
28200 press ESC
EOF
walk single 28.2 28.25 --dir "$work/broken" --script "$work/single.txt" --result "$work/single.json" \
  "\"$work/demo/demo/gearshift/GEARSHIFT_7K.BME\""
same 04-title 30-title-single && fail "the title does not say SINGLE PLAY"
python3 - "$work/single.json" "$work/demo" <<'PY' || fail "single-chart mode did not play the chart"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["chart"] == sys.argv[2] + "/demo/gearshift/gearshift_7k.bme", r["chart"]
PY
echo "free play: ok"
