#!/usr/bin/env bash
# The option screens as a player meets them, headless (--screen): both
# option lists wrapping at both ends, BGA SMALL stepped over, Esc keeping a
# changed SORT, the values read back from QZ.CFG after the run; eighteen keys
# defining KEYCODE and a play judging those keys; joypad events giving their
# codes; a calibration with presses 20 ms after each click as heard giving
# the offset 20, and a play with it judging presses 20 ms late as on time.
set -u
bin=$1
game=$(cd "$2" && pwd)
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"

dir="$work/dir"
mkdir -p "$dir"
for f in font.pic title.pic screen-b.pic screen-7.pic screen-m.pic listen.pic backgr.bmp; do
  ln -s "$game/$f" "$dir/$f"
done
chart="$game/demo/first_light/first_light_5k.bms"
[ -f "$chart" ] || fail "no demo chart at $chart"

# run SCREEN SCRIPT [OPTIONS...]: one screen alone, status 0 expected.
run() {
  local screen=$1 script=$2
  shift 2
  # Snapshots land in the work folder.
  (cd "$work" && "$bin" --dir "$dir" --seed 1 --script "$script" --screen "$screen" "$@" >/dev/null 2>"$work/err") \
    || fail "--screen $screen: $(cat "$work/err")"
}
setting() { grep -a "^$1 " "$dir/QZ.CFG" | tr -d '\r' | cut -d' ' -f2-; }
png() { [ "$(head -c 4 "$1" | tail -c 3)" = "PNG" ] || fail "no snapshot $1"; }

# Main options: Up from the first row reaches EXIT and Down comes back;
# Left on COMBO GREAT wraps to COMBO OFF; Left on SORT NONE to SORT GENRE,
# Right on SORT GENRE back to SORT NONE, once more SORT NAME; Esc keeps it.
cat > "$work/main.txt" <<'EOF'
700 press UP
760 press DOWN
820 press LEFT
880 press DOWN
940 press DOWN
1000 press DOWN
1060 press LEFT
1120 snap main-genre.png
1180 press RIGHT
1240 press RIGHT
1300 snap main.png
1360 press ESC
1500 quit
EOF
run options "$work/main.txt"
png "$work/main.png"
[ "$(setting COMBO)" = 2 ] || fail "COMBO is $(setting COMBO), not 2"
[ "$(setting SORT)" = 1 ] || fail "SORT is $(setting SORT), not 1 (Esc keeps the change)"

# System options: BGA NORMAL -> BIG -> TILE -> BIG -> TILE, Up from the
# first row on to the timing offset (+3), and EXIT.
cat > "$work/system.txt" <<'EOF'
700 press DOWN
760 press DOWN
820 press DOWN
880 press RIGHT
940 press RIGHT
1000 press LEFT
1060 press RIGHT
1120 press UP
1180 press UP
1240 press UP
1300 press UP
1360 press UP
1420 press UP
1480 press RIGHT
1540 press RIGHT
1600 press SPACE
1660 snap system.png
1720 press DOWN
1780 press DOWN
1840 press ENTER
2000 quit
EOF
run system "$work/system.txt"
png "$work/system.png"
[ "$(setting BGA)" = 4 ] || fail "BGA is $(setting BGA), not 4"
[ "$(tr -d '\r' < "$dir/QZTIMING.CFG" | grep '^OFFSET')" = "OFFSET 3" ] || fail "offset file: $(cat "$dir/QZTIMING.CFG")"
# QZ.CFG keeps exactly its keys: the same lines as the defaults but for the values.
mkdir -p "$work/fresh" && echo "100 quit" > "$work/quit.txt"
"$bin" --dir "$work/fresh" --seed 1 --script "$work/quit.txt" >/dev/null 2>&1 || fail "a plain run"
diff <(cut -d' ' -f1 "$dir/QZ.CFG") <(cut -d' ' -f1 "$work/fresh/QZ.CFG") >/dev/null \
  || fail "QZ.CFG has other keys than the plain run's"

# Define keys: Enter (which opened the screen) still held at the start, the
# first key held on past the second prompt, then eighteen keys in all.
keys=(49 81 87 69 82 84 89 85 80 50 65 66 71 72 73 74 75 76)  # 1 Q W E R T Y U P 2 A B G H I J K L
{
  echo "0 down ENTER"
  echo "150 up ENTER"
  t=300
  for i in "${!keys[@]}"; do
    if [ "$i" -eq 0 ]; then
      echo "$t down VK${keys[0]}"; echo "$((t + 150)) up VK${keys[0]}"; t=$((t + 200))
    else
      echo "$t press VK${keys[$i]}"; t=$((t + 60))
    fi
    [ "$i" -eq 6 ] && echo "$((t - 20)) snap keys.png"
  done
  echo "$((t + 500)) quit"
} > "$work/keys.txt"
run keys "$work/keys.txt"
png "$work/keys.png"
[ "$(setting KEYCODE)" = "${keys[*]}" ] || fail "KEYCODE is $(setting KEYCODE), not ${keys[*]}"

# A play with the new keys: lanes 0..4 and the scratch are slots 1..5 and 8.
"$bin" --dir "$dir" --seed 1 --dump-chart "$chart" >"$work/dump.json" || fail "--dump-chart"
echo "5000 quit" > "$work/quit5.txt"
"$bin" --dir "$dir" --seed 1 --script "$work/quit5.txt" --play "$chart" --result "$work/r0.json" >/dev/null 2>&1 \
  || fail "plain play"
# play_script KEYS LATE_MS OUT: every note pressed LATE_MS after its time
# (less 0.3 ms), and the quit on the result screen.
play_script() {
  python3 - "$work" "$1" "$2" "$3" <<'PY' || fail "the play script could not be made"
import json, sys
work, keys, late, out = sys.argv[1], [int(k) for k in sys.argv[2].split()], float(sys.argv[3]), sys.argv[4]
m0 = json.load(open(work + "/r0.json"))["measure0Ms"]
lanes = {0: keys[1], 1: keys[2], 2: keys[3], 3: keys[4], 4: keys[5], 5: keys[8]}
lines = []
for lane, notes in enumerate(json.load(open(work + "/dump.json"))["lanes"]):
    for n in notes:
        if n["kind"] == 0:
            t = m0 + n["ms"] + late - 0.3
            lines += [(t, "%.3f down VK%d" % (t, lanes[lane])), (t + 8, "%.3f up VK%d" % (t + 8, lanes[lane]))]
# The play ends by itself; the quit ends the result screen after it.
lines.append((max(t for t, _ in lines) + 8000, "%.3f quit" % (max(t for t, _ in lines) + 8000)))
open(out, "w").write("\n".join(l for _, l in sorted(lines)) + "\n")
PY
}
# judged REPORT WANT [OFFSET]: "all" every note COOL at distance 0, "none" no
# note judged, "some" most presses judged off their note's time; the offset
# the report names.
judged() {
  python3 - "$1" "$2" "${3:-}" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
p = r["players"][0]
want, offset = sys.argv[2], sys.argv[3]
assert r["endCode"] == 1 and r["lateSoundStarts"] == 0, r
if offset:
    assert r["timingOffsetMs"] == int(offset), r["timingOffsetMs"]
if want == "all":
    assert p["cool"] == p["notes"] == 145 and p["miss"] == 0, p
    assert all(x["judgement"] == 1 and x["distance"] == 0 for x in r["presses"]), "not every press on time"
elif want == "none":
    assert p["cool"] + p["great"] + p["good"] + p["bad"] == 0, p
else:  # judged, but not on time
    assert len(r["presses"]) == 145 and sum(x["distance"] > 0 for x in r["presses"]) > 100, r["presses"][:3]
PY
}
play_script "${keys[*]}" 0 "$work/newkeys.txt"
"$bin" --dir "$dir" --seed 1 --script "$work/newkeys.txt" --play "$chart" --timing-offset 0 --result "$work/r1.json" \
  >/dev/null 2>"$work/err" || fail "play with the new keys: $(cat "$work/err")"
judged "$work/r1.json" all 0 || fail "the new keys were not judged"
play_script "0 90 83 88 68 67 0 0 32" 0 "$work/oldkeys.txt"
"$bin" --dir "$dir" --seed 1 --script "$work/oldkeys.txt" --play "$chart" --timing-offset 0 --result "$work/r2.json" \
  >/dev/null 2>&1 || fail "play with the old keys"
judged "$work/r2.json" none || fail "the old keys still play"

# Esc after twelve other keys: KEYCODE stays.
{
  t=300
  for k in 51 52 53 54 55 56 57 77 78 79 83 86; do echo "$t press VK$k"; t=$((t + 60)); done
  echo "$t press ESC"
  echo "$((t + 500)) quit"
} > "$work/twelve.txt"
run keys "$work/twelve.txt"
[ "$(setting KEYCODE)" = "${keys[*]}" ] || fail "Esc after twelve keys changed KEYCODE: $(setting KEYCODE)"

# Define joypad: button 5 of the second pad, the second pad's stick up and
# left, Space for none; the rest Space too.
{
  echo "300 joy 1 button 5 down"; echo "330 joy 1 button 5 up"
  echo "400 joy 1 axis y -127"; echo "430 joy 1 axis y 0"
  echo "500 joy 1 axis x -127"; echo "530 joy 1 axis x 0"
  t=600
  for i in $(seq 3 17); do echo "$t press SPACE"; t=$((t + 60)); done
  echo "$((t + 500)) quit"
} > "$work/joypad.txt"
run joypad "$work/joypad.txt"
[ "$(setting JOYCODE)" = "37 260 262 999 999 999 999 999 999 999 999 999 999 999 999 999 999 999" ] \
  || fail "JOYCODE is $(setting JOYCODE)"

# Calibration: a first run only listens (Space at 500 ms, Esc after the
# clicks) to find where each click is heard in the sound written; the second
# presses 20 ms after each, and Enter takes the median.
rm -f "$dir/QZTIMING.CFG"
printf '500 press SPACE\n12000 snap calibrate-listen.png\n12100 press ESC\n12300 quit\n' > "$work/listen.txt"
run calibrate "$work/listen.txt" --audio-out "$work/listen.wav"
[ ! -e "$dir/QZTIMING.CFG" ] || fail "Esc wrote an offset"
python3 - "$work" <<'PY' || fail "the clicks are not where they belong"
import struct, sys, wave
work = sys.argv[1]
w = wave.open(work + "/listen.wav")
rate, n = w.getframerate(), w.getnframes()
left = struct.unpack("<%dh" % (2 * n), w.readframes(n))[0::2]
onsets, quiet = [], 0
for f, v in enumerate(left):
    if v == 0:
        quiet += 1
        continue
    if quiet > rate // 10:
        onsets.append(f)
    quiet = 0
assert len(onsets) == 20, onsets
# A steady 120 beats a minute, starting a second after the Space.
gaps = {b - a for a, b in zip(onsets, onsets[1:])}
assert gaps <= {rate // 2, rate // 2 + 1}, gaps
assert 1.5 <= onsets[0] / rate < 1.6, onsets[0] / rate
lines = ["500 press SPACE"]
for f in onsets[4:]:
    lines.append("%.3f press SPACE" % (f * 1000.0 / rate + 20.0))
lines += ["11900 snap calibrate.png", "12000 press ENTER", "12300 quit"]
open(work + "/calibrate.txt", "w").write("\n".join(lines) + "\n")
PY
run calibrate "$work/calibrate.txt"
png "$work/calibrate.png"
[ "$(tr -d '\r' < "$dir/QZTIMING.CFG" | grep '^OFFSET')" = "OFFSET 20" ] || fail "calibration gave $(cat "$dir/QZTIMING.CFG")"

# The play reads the offset: presses 20 ms late are on time; without the
# offset (--timing-offset 0, this run only) they are not; 20 ms early with
# -20 are on time again.
play_script "${keys[*]}" 20 "$work/late.txt"
"$bin" --dir "$dir" --seed 1 --script "$work/late.txt" --play "$chart" --result "$work/r3.json" >/dev/null 2>&1 \
  || fail "late play"
judged "$work/r3.json" all 20 || fail "20 ms late with the offset 20 is not on time"
"$bin" --dir "$dir" --seed 1 --script "$work/late.txt" --play "$chart" --timing-offset 0 --result "$work/r4.json" \
  >/dev/null 2>&1 || fail "late play without the offset"
judged "$work/r4.json" some 0 || fail "20 ms late without the offset is on time"
[ "$(tr -d '\r' < "$dir/QZTIMING.CFG" | grep '^OFFSET')" = "OFFSET 20" ] || fail "--timing-offset was saved"
play_script "${keys[*]}" -20 "$work/early.txt"
"$bin" --dir "$dir" --seed 1 --script "$work/early.txt" --play "$chart" --timing-offset -20 --result "$work/r5.json" \
  >/dev/null 2>&1 || fail "early play"
judged "$work/r5.json" all -20 || fail "20 ms early with the offset -20 is not on time"

# A damaged offset file means 0, said on stderr.
printf 'OFFSET lots\r\n' > "$dir/QZTIMING.CFG"
"$bin" --dir "$dir" --seed 1 --script "$work/late.txt" --play "$chart" --result "$work/r6.json" >/dev/null 2>&1 \
  || fail "play with a damaged offset file"
judged "$work/r6.json" some 0 || fail "a damaged offset file was not 0"

# From the title and the music select, in the whole program: OPTION on the
# title, SORT stepped to GENRE and Esc: back on the title, FREE PLAY, and the
# first chart of the music select is the one of the first genre (CITY POP,
# not the first folder's first chart); the same with F1 on the music select,
# the list reordered when the select comes back. The play is left with Esc,
# the run with the quit message.
flow="$work/flow"
make_program "$flow"
cp -r "$game/demo" "$flow/demo"
# flow_run NAME SCRIPT-LINES: the run's report in NAME.json.
flow_run() {
  rm -f "$flow/QZ.CFG"
  printf '%s\n' "$2" | tr '|' '\n' > "$work/$1.txt"
  (cd "$work" && timeout 120 "$bin" --dir "$flow" --seed 1 --script "$work/$1.txt" --result "$work/$1.json" \
    >/dev/null 2>"$work/err") || fail "$1: $(cat "$work/err")"
}
first_chart() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["chart"].split("/")[-1])' "$work/$1.json"
}
after_select="4000 press ENTER|9000 press ESC|14000 quit"
flow_run plain "1100 press SPACE|3000 press ENTER|$after_select"
[ "$(first_chart plain)" = first_light_2p.bms ] || fail "the list's first chart is $(first_chart plain)"
flow_run title "1100 press SPACE|3000 press DOWN|3150 press DOWN|3300 press DOWN|3450 press ENTER|\
4400 snap title-options.png|4500 press DOWN|4650 press DOWN|4800 press DOWN|4950 press LEFT|5100 press ESC|\
5300 press UP|5450 press UP|5600 press UP|5750 press ENTER|6800 press ENTER|11800 press ESC|16800 quit"
png "$work/title-options.png"
[ "$(first_chart title)" = yoake_5k.bms ] || fail "after OPTION on the title the first chart is $(first_chart title)"
grep -qa $'^SORT 5\r$' "$flow/QZ.CFG" || fail "SORT is not 5 in QZ.CFG after OPTION on the title"
flow_run select "1100 press SPACE|3000 press ENTER|3500 press F1|4500 snap select-options.png|\
4600 press DOWN|4750 press DOWN|4900 press DOWN|5050 press LEFT|5200 press ESC|6000 press ENTER|11000 press ESC|16000 quit"
png "$work/select-options.png"
[ "$(first_chart select)" = yoake_5k.bms ] || fail "after F1 on the music select the first chart is $(first_chart select)"

# Bad values of the new options.
for bad in "--timing-offset 100" "--timing-offset x" "--screen title"; do
  # shellcheck disable=SC2086
  "$bin" $bad >/dev/null 2>"$work/err"
  [ $? -eq 2 ] || fail "$bad did not give status 2"
done
echo "option screen tests passed"
